#pragma once

#include "projects/entry_inputs.h"
#include "projects/projet_record.h"

#include <array>
#include <optional>

// What the inputs of an entry are worth, worked out as the wizard works it out: each row's
// numbers in a record of its own, handed to accumulators of their own in the wizard's order.
namespace EntryCheck {

// The most characters a field of the wizard holds (a line edit's own limit).
constexpr qsizetype longestText = 32767;

// The eight category totals of the inputs, the first step's first; nothing when the inputs are
// not those of the wizard's eight steps, row for row and field for field.
[[nodiscard]] std::optional<std::array<double, 8>> totals(const EntryInputs& inputs);

// Whether the inputs are what the wizard could have shown and held: the wizard's rows and fields,
// no number that is not one, no text longer than a field holds nor with a character its field
// refuses, each field's number the one its text reads as (an emptied field,
// or one not read, keeps the last accepted), and each result its row's item value or its text
// at start.
[[nodiscard]] bool isWhole(const EntryInputs& inputs);

// Whether the inputs are whole and give back the record's eight totals, to the last bit: taken
// up, they show the project as it was saved.
[[nodiscard]] bool givesBack(const EntryInputs& inputs, const ProjetRecord& record);

} // namespace EntryCheck
