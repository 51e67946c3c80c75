/*
 * Gives the base class a summing order of one index, 0.
 */
#include "apport4_provider.h"

Apport4Provider::Apport4Provider()
    : SlotAccumulator({ 0 })
{
}

Apport4Provider::~Apport4Provider() = default;
