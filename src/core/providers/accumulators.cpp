/*
 * Construction creates no accumulator; each waits for its first read or watch.
 */
#include "accumulators.h"

Accumulators::Accumulators() = default;

Accumulators::~Accumulators() = default;
