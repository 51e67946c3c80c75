#pragma once

#include "pdf_text_style.h"

#include <QByteArray>
#include <QColor>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

// One line of text, already in the bytes of its font; top is the top of its line box.
struct PdfTextItem {
    QByteArray bytes;
    PdfTextStyle style;
    double x = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    PdfEncoding encoding = PdfEncoding::WinAnsi;
};

// A filled box with rounded corners.
struct PdfBoxItem {
    double x = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double radius = 0;
    QColor color;
};

// The logo picture of the document.
struct PdfImageItem {
    double x = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The red mark at the head of the sheet, 24 x 27.
struct PdfMarkItem {
    static constexpr double width = 24;
    static constexpr double height = 27;
    double x = 0;
    double top = 0;
};

using PdfItem = std::variant<PdfTextItem, PdfBoxItem, PdfImageItem, PdfMarkItem>;

// A block of the page flow, laid out at the content width: what it draws, with positions
// relative to its top-left corner, and its height. Blocks are placed one under the other.
struct PdfBlock {
    double height = 0;
    std::vector<PdfItem> items;

    [[nodiscard]] static PdfBlock gap(double height) { return { height, {} }; }

    // Adds other's items, moved by (dx, dy).
    void place(const PdfBlock& other, double dx, double dy);

    // How far right its items reach.
    [[nodiscard]] double contentWidth() const;

    // Cuts the block at the lowest height up to maxHeight that crosses no item, for a block
    // too tall for a page. Nothing when there is no such place.
    [[nodiscard]] std::optional<std::pair<PdfBlock, PdfBlock>> split(double maxHeight) const;

    // The last resort for a block that split() cannot cut: the cut goes at maxHeight, moved up
    // to the top of any line or picture it would cross, and boxes are cut in two. Nothing when
    // a line or picture at the very top is itself taller than maxHeight.
    [[nodiscard]] std::optional<std::pair<PdfBlock, PdfBlock>> cutThrough(double maxHeight) const;

    // Positions computed through several moves differ by rounding: items closer than this
    // touch rather than overlap.
    static constexpr double tolerance = 1e-6;

private:
    [[nodiscard]] static bool crosses(const PdfItem& item, double cut);
    // Only boxes may cross the cut: they are cut in two.
    [[nodiscard]] std::pair<PdfBlock, PdfBlock> cutAt(double cut) const;
};

[[nodiscard]] double itemTop(const PdfItem& item);
[[nodiscard]] double itemBottom(const PdfItem& item);
