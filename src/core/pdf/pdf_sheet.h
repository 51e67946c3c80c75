#pragma once

#include "pdf_block.h"
#include "pdf_blocks.h"
#include "pdf_page_flow.h"
#include "pdf_page_format.h"
#include "pdf_table.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class PdfDocument;
class PdfFonts;

// A document made of blocks, in the making: its libharu document and fonts, the logo, the format
// of its pages, and the blocks and tables added so far, in the order they are laid out. A
// document class adds its blocks, made by blocks(), then finishes or writes the sheet, once.
class PdfSheet {
public:
    explicit PdfSheet(PdfPageFormat format = {});
    ~PdfSheet();
    PdfSheet(const PdfSheet&) = delete;
    PdfSheet& operator=(const PdfSheet&) = delete;

    // The blocks' makers, at the width between the margins.
    [[nodiscard]] const PdfBlocks& blocks() const { return m_blocks; }
    [[nodiscard]] QSizeF logoSize() const { return m_logo.size(); }

    void add(PdfBlock block);
    void add(PdfTable table);

    // The finished document, or nothing when the logo cannot be loaded or the document could
    // not be built. unprinted receives whether some character had to be drawn as a replacement.
    [[nodiscard]] std::unique_ptr<PdfDocument> finish(bool* unprinted = nullptr);

    // Finishes the document and writes it as fileName with PdfApi::saveDocument; returns the
    // file written, or else gives in failure why not, for the user. Once written, notice
    // receives what the user should still hear of it: unprintedNotice() when some character
    // could not be drawn, nothing otherwise.
    [[nodiscard]] std::optional<QString> write(const QString& fileName, QString* failure = nullptr,
                                               QString* notice = nullptr);

    // Said after a sheet on which some characters are replacements; the data keeps them all.
    [[nodiscard]] static QString unprintedNotice();

private:
    PdfPageFormat m_format;
    QImage m_logo;
    std::unique_ptr<PdfDocument> m_document;
    std::unique_ptr<PdfFonts> m_fonts;
    PdfBlocks m_blocks;
    std::vector<PdfFlowable> m_flowables;
};
