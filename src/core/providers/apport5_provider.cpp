/*
 * With a single slot, the order given to SlotAccumulator is just 0.
 */
#include "apport5_provider.h"

Apport5Provider::Apport5Provider()
    : SlotAccumulator({ 0 })
{
}

Apport5Provider::~Apport5Provider() = default;
