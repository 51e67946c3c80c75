#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// The colour a button is drawn in, inside its edge and beside its text.
inline QColor drawnFill(QWidget* button)
{
    return button->grab().toImage().pixelColor(6, button->height() / 2);
}

// Whether the colour is a grey, as a turned-off fill is.
inline bool isGrey(const QColor& colour)
{
    return colour.red() == colour.green() && colour.green() == colour.blue();
}
