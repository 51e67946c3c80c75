#include "material_icons.h"

QFont MaterialIcons::font(int pixelSize)
{
    static const QString family = QStringLiteral("Material Icons");
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}
