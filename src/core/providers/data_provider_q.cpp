/*
 * Lists the eight slots in index order, A first and H last.
 */
#include "data_provider_q.h"

DataProviderQ::DataProviderQ()
    : SlotAccumulator({ 0, 1, 2, 3, 4, 5, 6, 7 })
{
}

DataProviderQ::~DataProviderQ() = default;
