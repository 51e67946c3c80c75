#pragma once

#include "projects/projet_record.h"

#include <QString>

#include <memory>
#include <optional>

class PdfDocument;

// The project sheet under the name that the rest of the application asks it by; the sheet itself
// is ProjectSheet, made of the blocks every document shares.
class PdfParagraphApi {
public:
    // Builds the sheet and writes it as "Brisaven.pdf" with PdfApi::saveDocument; returns the file
    // written, or else gives in failure why not, for the user. Once written, notice receives what
    // the user should still hear of it: unprintedNotice() when some character of the record could
    // not be drawn, nothing otherwise.
    [[nodiscard]] static std::optional<QString> generate(const ProjetRecord& record,
                                                         QString* failure = nullptr,
                                                         QString* notice = nullptr);

    // The finished document, or nothing when the logo cannot be loaded. unprinted receives
    // whether some character had to be drawn as a replacement.
    [[nodiscard]] static std::unique_ptr<PdfDocument> document(const ProjetRecord& record,
                                                               bool* unprinted = nullptr);

    // Said after a sheet on which some characters are replacements; the project keeps them all.
    [[nodiscard]] static QString unprintedNotice();
};
