#include "material_icons.h"

QFont MaterialIcons::font(int pixelSize)
{
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}
