/*
 * Hands SlotAccumulator the order 0, 1, 3, 2, as Apport2Provider does.
 */
#include "apport3_provider.h"

Apport3Provider::Apport3Provider()
    : SlotAccumulator({ 0, 1, 3, 2 })
{
}

Apport3Provider::~Apport3Provider() = default;
