#pragma once

#include <QColor>

enum class PdfFont { Helvetica, HelveticaBold, TimesBold };

// A text style of the sheet: one of the standard fonts, a size in points and a colour.
struct PdfTextStyle {
    PdfFont font = PdfFont::Helvetica;
    double size = 12;
    QColor color = Qt::black;
};
