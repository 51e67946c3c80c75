#pragma once

#include "resolved_building.h"

#include <QByteArray>

// The building as a file that a French spreadsheet opens in columns, with its accents: UTF-8 with
// a byte-order mark, ";" between fields, CRLF at the end of each line. A field that holds ";", a
// quotation mark or a line break is quoted, its quotation marks doubled. Numbers are in the
// application's number text with a decimal comma, and never quoted; a text that a spreadsheet
// would take for a formula (it starts with "=", "+", "-", "@", a tab or a carriage return) starts
// with an apostrophe, inside the quotes when quoted.
//
// A header, one row per room in the building's order (its place, title, client, date, type, eight
// totals and load), then "Total bâtiment" with the building's sums. A missing room keeps its row,
// with its place and "Pièce introuvable" only, so that the rows number the building's rooms as the
// summary does; the sums leave it out.
namespace BuildingCsv {

[[nodiscard]] QByteArray bytes(const ResolvedBuilding& building);

} // namespace BuildingCsv
