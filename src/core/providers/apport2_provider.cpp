/*
 * Slot 3 comes before slot 2: the order of floating-point additions can change the rounding.
 */
#include "apport2_provider.h"

Apport2Provider::Apport2Provider()
    : SlotAccumulator({ 0, 1, 3, 2 })
{
}

Apport2Provider::~Apport2Provider() = default;
