/*
 * Puts slot 0 (A) ahead of slot 1 (B) in the summing order.
 */
#include "apport8_provider.h"

Apport8Provider::Apport8Provider()
    : SlotAccumulator({ 0, 1 })
{
}

Apport8Provider::~Apport8Provider() = default;
