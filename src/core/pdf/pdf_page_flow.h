#pragma once

#include "pdf_block.h"
#include "pdf_page_format.h"
#include "pdf_table.h"

#include <hpdf.h>

#include <variant>
#include <vector>

class PdfFonts;

// What a document is made of, in the order it is laid out.
using PdfFlowable = std::variant<PdfBlock, PdfTable>;

// Lays blocks and tables out one under the other on pages of one format, and puts the page
// counter at the foot of every page. A block that does not fit in what is left of a page goes to
// the next one; a block taller than a whole page is cut where no item is crossed. A table's
// header row opens every page that its rows run onto.
class PdfPageFlow {
public:
    static constexpr double footerGap = PdfPageFormat::cm;

    PdfPageFlow(HPDF_Doc document, const PdfFonts& fonts, HPDF_Image logo, PdfPageFormat format = {});

    // Returns the number of pages.
    int render(const std::vector<PdfFlowable>& flowables) const;

private:
    using Page = std::vector<std::pair<PdfBlock, double>>; // each block with its top

    [[nodiscard]] std::vector<Page> paginate(const std::vector<PdfFlowable>& flowables) const;
    void drawItem(HPDF_Page page, const PdfItem& item, double top) const;
    [[nodiscard]] double footerHeight() const;

    HPDF_Doc m_document;
    const PdfFonts& m_fonts;
    HPDF_Image m_logo;
    PdfPageFormat m_format;
};
