// numberText against the bare shortest std::to_chars it is built on, over the same million doubles.
#include "ratio_reporter.h"
#include "text/number_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

// Built once, on the first call, and shared by both benchmarks, so their ratio compares the same
// inputs in the same order.
const std::vector<double>& values()
{
    static const std::vector<double> all = [] {
        // The fixed seed repeats the same sequence on each run.
        std::mt19937_64 random(20261215);
        std::uniform_real_distribution<double> typed(0, 10000);
        std::vector<double> v;
        v.reserve(1'000'000);
        // Stopping at the reserved capacity means push_back never reallocates.
        while (v.size() < v.capacity()) {
            // Half what a user types and the sums that follow, half any finite bit pattern.
            if (v.size() % 2 == 0) {
                // Rounds to two decimals, then multiplies: 12.344 gives 12.34, then about 4.0722.
                v.push_back(std::round(typed(random) * 100) / 100 * 0.33);
            } else {
                // An infinity or NaN is dropped; the size stays odd, so the next pass draws bits
                // again and the halves keep alternating.
                const double any = std::bit_cast<double>(random());
                if (std::isfinite(any))
                    v.push_back(any);
            }
        }
        return v;
    }();
    return all;
}

void toCharsShortest(benchmark::State& state)
{
    // The longest shortest form of a double takes 24 characters, as in -1.7976931348623157e+308,
    // so the conversion always fits.
    std::array<char, 32> buffer;
    for (auto _ : state) {
        for (const double value : values()) {
            const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
            benchmark::DoNotOptimize(result.ptr);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values().size()));
}

void numberTextOfEach(benchmark::State& state)
{
    for (auto _ : state) {
        for (const double value : values()) {
            // The string is made and destroyed inside the timed loop, so any allocation counts.
            std::string text = numberText(value);
            benchmark::DoNotOptimize(text.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values().size()));
}

}

BENCHMARK(toCharsShortest)->Unit(benchmark::kMillisecond);
BENCHMARK(numberTextOfEach)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv, { { "numberTextOfEach", "toCharsShortest" } });
}
