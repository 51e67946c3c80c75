/*
 * Draws a glyph of the icon font as text, centred on a transparent 48-pixel square, and wraps the
 * result in a QIcon. The font must be registered before.
 */
#include "material_icons.h"

#include <QPainter>
#include <QPixmap>

QFont MaterialIcons::font(int pixelSize)
{
    static const QString family = QStringLiteral("Material Icons");
    QFont font(family);
    font.setPixelSize(pixelSize);
    // Without merging, Qt takes no substitute glyph from another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QIcon MaterialIcons::icon(char16_t codePoint, const QColor& color)
{
    QPixmap pixmap(QSize(48, 48));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font(40));
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph(codePoint));
    return QIcon(pixmap);
}
