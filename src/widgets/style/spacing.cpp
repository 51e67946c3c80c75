/*
 * Builds layout spacers that are fixed along one axis and ask for nothing across it; fractional
 * widths round to the nearest pixel.
 */
#include "spacing.h"

#include <QSpacerItem>

#include <cmath>

QSpacerItem* Hspace()
{
    return spacerheight(15);
}

QSpacerItem* Wspace(double width)
{
    return new QSpacerItem(static_cast<int>(std::lround(width)), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

QSpacerItem* spacerheight(int height)
{
    return new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
}
