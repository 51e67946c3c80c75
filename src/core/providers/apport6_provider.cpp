/*
 * The summing order names the only slot, index 0.
 */
#include "apport6_provider.h"

Apport6Provider::Apport6Provider()
    : SlotAccumulator({ 0 })
{
}

Apport6Provider::~Apport6Provider() = default;
