#pragma once

#include <QSizeF>

// The paper a document is laid out on, in points: its size, given upright, the way it is turned,
// and the margin on every side. A4 portrait with 2 cm margins unless a document asks otherwise.
struct PdfPageFormat {
    enum class Orientation { Portrait, Landscape };

    static constexpr double cm = 72 / 2.54;
    static constexpr QSizeF a4 { 595.28, 841.89 };

    QSizeF size = a4;
    Orientation orientation = Orientation::Portrait;
    double margin = 2 * cm;

    // The page as it is printed: a landscape page is the upright one turned a quarter.
    [[nodiscard]] constexpr double width() const
    {
        return orientation == Orientation::Portrait ? size.width() : size.height();
    }
    [[nodiscard]] constexpr double height() const
    {
        return orientation == Orientation::Portrait ? size.height() : size.width();
    }
    // What the blocks are laid out in, between the side margins.
    [[nodiscard]] constexpr double contentWidth() const { return width() - 2 * margin; }
};
