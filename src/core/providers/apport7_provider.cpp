/*
 * Constructs the base with index 0, its one slot, as the order.
 */
#include "apport7_provider.h"

Apport7Provider::Apport7Provider()
    : SlotAccumulator({ 0 })
{
}

Apport7Provider::~Apport7Provider() = default;
