#pragma once

#include "building/building.h"
#include "building/resolved_building.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class PdfDocument;
class PdfSheet;

// The summary sheet of a building, on as many landscape A4 pages as its rooms take: headed as the
// project sheet is, with the building's name, clients, the date of printing and the number of
// rooms; one row per room in the building's order (a missing one as "Pièce introuvable", as in the
// spreadsheet export) under a header row that each page repeats, then "Total bâtiment"; the
// building's eight totals under the project sheet's titles; the rooms per air-conditioner type;
// and the building's load, the plain sum of the rooms' loads.
class BuildingSheet {
public:
    // The sheet's name in the documents folder. BuildingFileNames::sheet() of its name, unless
    // buildings listed before it take the same name as Windows sees it (whatever its case): then
    // "<stem> (2).pdf", "(3)" and on, by its rank among them, so that printing one building never
    // writes over another's sheet. A building the list does not hold ranks after all of them.
    [[nodiscard]] static QString fileName(const Building& building, const QList<Building>& buildings);

    // Builds the sheet and writes it as fileName in the documents folder (PdfSheet::write).
    [[nodiscard]] static std::optional<QString> generate(const ResolvedBuilding& building, QDate printedOn,
                                                         const QString& fileName, QString* failure = nullptr,
                                                         QString* notice = nullptr);

    // The finished document (PdfSheet::finish).
    [[nodiscard]] static std::unique_ptr<PdfDocument> document(const ResolvedBuilding& building, QDate printedOn,
                                                               bool* unprinted = nullptr);

private:
    static void compose(PdfSheet& sheet, const ResolvedBuilding& building, QDate printedOn);
};
