#pragma once

#include "projects/projet_record.h"

#include <QString>

#include <memory>
#include <optional>

class PdfDocument;
class PdfSheet;

// The technical sheet of one saved project: header, identity block with the logo, and the
// eight heat gains and their sum as a two-column table, on as many A4 pages as it takes.
class ProjectSheet {
public:
    static constexpr const char* fileName = "Brisaven.pdf";

    // Builds the sheet and writes it as fileName in the documents folder (PdfSheet::write).
    [[nodiscard]] static std::optional<QString> generate(const ProjetRecord& record,
                                                         QString* failure = nullptr,
                                                         QString* notice = nullptr);

    // The finished document (PdfSheet::finish).
    [[nodiscard]] static std::unique_ptr<PdfDocument> document(const ProjetRecord& record,
                                                               bool* unprinted = nullptr);

private:
    static void compose(PdfSheet& sheet, const ProjetRecord& record);
};
