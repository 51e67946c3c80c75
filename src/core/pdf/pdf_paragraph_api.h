#pragma once

#include "pdf_block.h"
#include "pdf_text_style.h"
#include "projects/projet_record.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class PdfDocument;
class PdfFonts;

// The technical sheet of one saved project: header, identity block with the logo, and the
// eight heat gains and their sum as a two-column table, on as many A4 pages as it takes.
class PdfParagraphApi {
public:
    // Builds the sheet and writes it with PdfApi::saveDocument; returns the file written, or
    // else gives in failure why not, for the user. Once written, notice receives what the user
    // should still hear of it: unprintedNotice() when some character of the record could not be
    // drawn, nothing otherwise.
    [[nodiscard]] static std::optional<QString> generate(const ProjetRecord& record, QString* failure = nullptr,
                                                         QString* notice = nullptr);

    // The finished document, or nothing when the logo cannot be loaded. unprinted receives
    // whether some character had to be drawn as a replacement.
    [[nodiscard]] static std::unique_ptr<PdfDocument> document(const ProjetRecord& record, bool* unprinted = nullptr);

    // Said after a sheet on which some characters are replacements; the project keeps them all.
    [[nodiscard]] static QString unprintedNotice();

    [[nodiscard]] static PdfBlock buildCustomHeader(PdfFonts& fonts, double width);
    [[nodiscard]] static PdfBlock listTile(PdfFonts& fonts, const QString& label, const QString& value,
                                           double maxWidth);
    [[nodiscard]] static PdfBlock line(double width);

    [[nodiscard]] static const PdfTextStyle& policePdf();
    [[nodiscard]] static const PdfTextStyle& styletitlePdf();
};
