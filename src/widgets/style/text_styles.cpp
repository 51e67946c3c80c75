/*
 * Builds each shared font on first use and returns a reference to that one object; the mask leaves
 * unmarked attributes to be inherited.
 */
#include "text_styles.h"

static QFont sizedFont(int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setResolveMask(QFont::SizeResolved | QFont::WeightResolved);
    return font;
}

const QFont& police()
{
    static const QFont font = sizedFont(15, QFont::DemiBold);
    return font;
}

const QFont& styletitle()
{
    static const QFont font = sizedFont(18, QFont::ExtraBold);
    return font;
}
