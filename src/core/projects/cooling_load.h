#pragma once

#include <array>

// The cooling load of a project: t1 + t2 + … + t8, added from the first category to the last.
// The order is part of the result: the result page, the saved-project view and the sheet all
// show the same value to the last bit.
[[nodiscard]] double coolingLoad(const std::array<double, 8>& totals);
