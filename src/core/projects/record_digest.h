#pragma once

#include "projet_record.h"

#include <QString>

#include <optional>

// What tells one saved record from every other: the first 16 hexadecimal digits (64 bits) of the
// SHA-256 of its JSON text. The inputs kept for a record are named after it, and a building checks
// with it that the store's list still holds its room where it was. Nothing for a record that
// cannot be stored (a total not finite).
[[nodiscard]] std::optional<QString> recordDigest(const ProjetRecord& record);
