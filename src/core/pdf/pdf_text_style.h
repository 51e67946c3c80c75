#pragma once

#include <QColor>

enum class PdfFont { Helvetica, HelveticaBold, TimesBold };

// How a line of text is written: in WinAnsi bytes for the standard font of its style, or in
// UTF-8 for the embedded Unicode font that stands in for it.
enum class PdfEncoding { WinAnsi, Utf8 };

// A text style of the sheet: one of the standard fonts (or the Unicode font that stands in for it),
// a size in points and a colour.
struct PdfTextStyle {
    PdfFont font = PdfFont::Helvetica;
    double size = 12;
    QColor color = Qt::black;
};
