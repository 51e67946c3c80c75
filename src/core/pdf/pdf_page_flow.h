#pragma once

#include "pdf_block.h"

#include <hpdf.h>

#include <vector>

class PdfFonts;

// Lays blocks out one under the other on A4 portrait pages with 2 cm margins, and puts the
// page counter at the foot of every page. A block that does not fit in what is left of a page
// goes to the next one; a block taller than a whole page is cut where no item is crossed.
class PdfPageFlow {
public:
    static constexpr double pageWidth = 595.28;
    static constexpr double pageHeight = 841.89;
    static constexpr double margin = 72 / 2.54 * 2;
    static constexpr double contentWidth = pageWidth - 2 * margin;
    static constexpr double footerGap = 72 / 2.54;

    PdfPageFlow(HPDF_Doc document, const PdfFonts& fonts, HPDF_Image logo);

    // Returns the number of pages.
    int render(const std::vector<PdfBlock>& blocks) const;

private:
    [[nodiscard]] std::vector<std::vector<std::pair<PdfBlock, double>>> paginate(std::vector<PdfBlock> blocks) const;
    void drawItem(HPDF_Page page, const PdfItem& item, double top) const;
    [[nodiscard]] double footerHeight() const;

    HPDF_Doc m_document;
    const PdfFonts& m_fonts;
    HPDF_Image m_logo;
};
