#pragma once

#include <QFont>

// The two shared text styles. Each sets only its size and weight, so a widget that uses one
// keeps every other attribute of the text around it. Callers derive variants from copies.
[[nodiscard]] const QFont& police();
[[nodiscard]] const QFont& styletitle();
