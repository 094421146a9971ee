/*
 * Judges growth by cutting a series into windows, taking the least or the most of each, and
 * counting the new highs among these.
 */
#include "soak/growth.h"

#include <algorithm>
#include <vector>

namespace kestrova {

int NewHighs(std::span<const std::int64_t> values) {
    if (values.empty()) return 0;
    int rises = 0;
    std::int64_t top = values.front();
    for (const std::int64_t value : values.subspan(1)) {
        // A value equal to the top is no rise: 5, 7, 7, 9 gives 2.
        if (value > top) ++rises;
        top = std::max(top, value);
    }
    return rises;
}

int RisesOverWindows(std::span<const std::int64_t> values, std::size_t window, Judged judged) {
    // There are never more windows than samples, so each holds at least one and has a least and a
    // most.
    const std::size_t count =
        std::min(values.size(), std::max(kLeastWindows, values.size() / std::max<std::size_t>(window, 1)));
    if (count == 0) return 0;
    std::vector<std::int64_t> series;
    for (std::size_t i = 0; i < count; ++i) {
        // Proportional bounds spread the remainder: 10 samples in 4 windows split into 2, 3, 2 and
        // 3.
        const auto stretch =
            values.subspan(i * values.size() / count, (i + 1) * values.size() / count - i * values.size() / count);
        series.push_back(judged == Judged::kFloors ? *std::ranges::min_element(stretch)
                                                   : *std::ranges::max_element(stretch));
    }
    return NewHighs(series);
}

}  // namespace kestrova
