#include "pdf_page_flow.h"

#include "pdf_fonts.h"

#include <QByteArray>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <optional>

namespace {

const PdfTextStyle footerStyle { PdfFont::Helvetica, 12, Qt::black };

// A block waiting for its page. A table's header row and its rows know that header row.
struct Queued {
    PdfBlock block;
    const PdfBlock* header = nullptr;
    bool isHeader = false;
};

void setFill(HPDF_Page page, const QColor& color)
{
    HPDF_Page_SetRGBFill(page, static_cast<HPDF_REAL>(color.redF()), static_cast<HPDF_REAL>(color.greenF()),
                         static_cast<HPDF_REAL>(color.blueF()));
}

// Fills a box given by its bottom-left corner in page coordinates.
void fillRoundedBox(HPDF_Page page, double x, double y, double w, double h, double r)
{
    r = std::min({ r, w / 2, h / 2 });
    if (r <= 0) {
        HPDF_Page_Rectangle(page, HPDF_REAL(x), HPDF_REAL(y), HPDF_REAL(w), HPDF_REAL(h));
        HPDF_Page_Fill(page);
        return;
    }
    const double k = r * 0.5523; // control distance of a quarter circle
    const auto f = [](double v) { return static_cast<HPDF_REAL>(v); };
    HPDF_Page_MoveTo(page, f(x + r), f(y));
    HPDF_Page_LineTo(page, f(x + w - r), f(y));
    HPDF_Page_CurveTo(page, f(x + w - r + k), f(y), f(x + w), f(y + r - k), f(x + w), f(y + r));
    HPDF_Page_LineTo(page, f(x + w), f(y + h - r));
    HPDF_Page_CurveTo(page, f(x + w), f(y + h - r + k), f(x + w - r + k), f(y + h), f(x + w - r), f(y + h));
    HPDF_Page_LineTo(page, f(x + r), f(y + h));
    HPDF_Page_CurveTo(page, f(x + r - k), f(y + h), f(x), f(y + h - r + k), f(x), f(y + h - r));
    HPDF_Page_LineTo(page, f(x), f(y + r));
    HPDF_Page_CurveTo(page, f(x), f(y + r - k), f(x + r - k), f(y), f(x + r), f(y));
    HPDF_Page_ClosePath(page);
    HPDF_Page_Fill(page);
}

// Fills the polygon through points given from the mark's top-left corner, y downwards.
void fillPolygon(HPDF_Page page, double x, double top, std::initializer_list<std::pair<double, double>> points)
{
    bool first = true;
    for (const auto& [dx, dy] : points) {
        const auto px = static_cast<HPDF_REAL>(x + dx);
        const auto py = static_cast<HPDF_REAL>(top - dy);
        if (first)
            HPDF_Page_MoveTo(page, px, py);
        else
            HPDF_Page_LineTo(page, px, py);
        first = false;
    }
    HPDF_Page_ClosePath(page);
    HPDF_Page_Fill(page);
}

// A sheet of paper with a folded corner and three lines of writing, in red; top is in page
// coordinates.
void drawMark(HPDF_Page page, double x, double top)
{
    constexpr double w = PdfMarkItem::width;
    constexpr double h = PdfMarkItem::height;
    constexpr double fold = 7;
    setFill(page, QColor(0xF4, 0x43, 0x36));
    fillPolygon(page, x, top, { { 0, 0 }, { w - fold, 0 }, { w, fold }, { w, h }, { 0, h } });
    setFill(page, Qt::white);
    fillPolygon(page, x, top, { { w - fold, 0 }, { w - fold, fold }, { w, fold } });
    for (const auto& [dy, length] : { std::pair { 13.0, 16.0 }, { 17.5, 16.0 }, { 22.0, 10.0 } })
        fillRoundedBox(page, x + 4, top - dy - 2, length, 2, 1);
}

}

PdfPageFlow::PdfPageFlow(HPDF_Doc document, const PdfFonts& fonts, HPDF_Image logo, PdfPageFormat format)
    : m_document(document)
    , m_fonts(fonts)
    , m_logo(logo)
    , m_format(format)
{
}

double PdfPageFlow::footerHeight() const
{
    return footerGap + m_fonts.lineHeight(footerStyle);
}

std::vector<PdfPageFlow::Page> PdfPageFlow::paginate(const std::vector<PdfFlowable>& flowables) const
{
    const double bodyHeight = m_format.height() - 2 * m_format.margin - footerHeight();

    std::deque<Queued> queue;
    for (const PdfFlowable& flowable : flowables) {
        if (const auto* block = std::get_if<PdfBlock>(&flowable)) {
            queue.push_back({ *block });
            continue;
        }
        const auto& table = std::get<PdfTable>(flowable);
        // A header row taller than half a page would leave its rows too little room: it is
        // drawn once, as any block.
        const bool repeated = table.header && table.header->height <= bodyHeight / 2;
        const PdfBlock* header = repeated ? &*table.header : nullptr;
        if (table.header)
            queue.push_back({ *table.header, header, header != nullptr });
        for (const PdfBlock& row : table.rows)
            queue.push_back({ row, header });
    }

    std::vector<Page> pages(1);
    double used = 0;
    const PdfBlock* topHeader = nullptr; // the header row that opens the page
    const PdfBlock* lastHeader = nullptr; // the header row placed last, no row under it yet
    const auto place = [&](PdfBlock block) {
        pages.back().emplace_back(std::move(block), used);
        used += pages.back().back().first.height;
    };
    const auto newPage = [&] {
        pages.emplace_back();
        used = 0;
        topHeader = nullptr;
        lastHeader = nullptr;
    };

    while (!queue.empty()) {
        Queued next = std::move(queue.front());
        queue.pop_front();
        const PdfBlock* header = next.header;
        if (next.isHeader) {
            if (next.block.height > bodyHeight - used && used > 0)
                newPage();
            if (used == 0)
                topHeader = header;
            place(std::move(next.block));
            lastHeader = header;
            continue;
        }
        if (header && used == 0) {
            place(*header);
            topHeader = header;
        }
        // At the top of a page, under the header row of its table if it has one.
        const bool pageStart = used == 0 || (header && topHeader == header && used == header->height);

        PdfBlock block = std::move(next.block);
        const double left = bodyHeight - used;
        if (block.height > left) {
            // A block that fits on a page of its own moves to the next page whole; a taller one
            // fills what is left here and goes on over the next pages.
            const double room = header ? bodyHeight - header->height : bodyHeight;
            std::optional<std::pair<PdfBlock, PdfBlock>> parts;
            if (block.height > room) {
                parts = block.split(left);
                if (!parts && pageStart) // not even a whole page gives a clean cut
                    parts = block.cutThrough(left);
            }
            if (parts) {
                queue.push_front({ std::move(parts->second), header });
                block = std::move(parts->first);
            } else if (!pageStart) {
                // A header row is not left at the foot of a page without a row under it.
                if (header && lastHeader == header)
                    pages.back().pop_back();
                newPage();
                queue.push_front({ std::move(block), header });
                continue;
            }
        }
        place(std::move(block));
        lastHeader = nullptr;
    }
    return pages;
}

int PdfPageFlow::render(const std::vector<PdfFlowable>& flowables) const
{
    const auto pages = paginate(flowables);
    const int count = static_cast<int>(pages.size());
    for (int number = 1; number <= count; ++number) {
        HPDF_Page page = HPDF_AddPage(m_document);
        if (!page)
            return 0;
        HPDF_Page_SetWidth(page, HPDF_REAL(m_format.width()));
        HPDF_Page_SetHeight(page, HPDF_REAL(m_format.height()));

        for (const auto& [block, top] : pages[static_cast<std::size_t>(number - 1)])
            for (const PdfItem& item : block.items)
                drawItem(page, item, m_format.margin + top);

        const QByteArray counter = "Page " + QByteArray::number(number) + " of " + QByteArray::number(count);
        const double width = m_fonts.width(footerStyle, counter);
        const double lineHeight = m_fonts.lineHeight(footerStyle);
        drawItem(page, PdfTextItem { counter, footerStyle, m_format.contentWidth() - width, 0, width, lineHeight },
                 m_format.height() - m_format.margin - lineHeight);
    }
    return count;
}

void PdfPageFlow::drawItem(HPDF_Page page, const PdfItem& item, double top) const
{
    // Items measure from the top of the page; PDF measures from the bottom.
    const double margin = m_format.margin;
    const auto flip = [this](double y) { return m_format.height() - y; };
    if (const auto* text = std::get_if<PdfTextItem>(&item)) {
        if (text->bytes.isEmpty())
            return;
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, m_fonts.font(text->style.font, text->encoding), HPDF_REAL(text->style.size));
        setFill(page, text->style.color);
        const double baseline = flip(top + text->top + m_fonts.ascent(text->style, text->encoding));
        HPDF_Page_TextOut(page, HPDF_REAL(margin + text->x), HPDF_REAL(baseline), text->bytes.constData());
        HPDF_Page_EndText(page);
    } else if (const auto* box = std::get_if<PdfBoxItem>(&item)) {
        setFill(page, box->color);
        fillRoundedBox(page, margin + box->x, flip(top + box->top + box->height), box->width, box->height,
                       box->radius);
    } else if (const auto* image = std::get_if<PdfImageItem>(&item)) {
        if (m_logo)
            HPDF_Page_DrawImage(page, m_logo, HPDF_REAL(margin + image->x), HPDF_REAL(flip(top + image->top + image->height)),
                                HPDF_REAL(image->width), HPDF_REAL(image->height));
    } else if (const auto* mark = std::get_if<PdfMarkItem>(&item)) {
        drawMark(page, margin + mark->x, flip(top + mark->top));
    }
}
