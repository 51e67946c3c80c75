#include "cooling_load.h"

#include <numeric>

double coolingLoad(const std::array<double, 8>& totals)
{
    // From t1 rather than from 0, so that eight negative zeros add up to -0.0.
    return std::accumulate(totals.begin() + 1, totals.end(), totals.front());
}
