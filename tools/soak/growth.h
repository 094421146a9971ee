/// Whether a figure sampled over a long run keeps rising: judged window by window after the warm-up.
#pragma once

#include <cstdint>
#include <span>

namespace kestrova {

/// A figure grows when it reaches a new high in this many windows after the first, or more. A one-off that comes after
/// the warm-up and stays, such as the journal that a record file keeps open from its first write on, reaches one; a
/// pool's idle threads that go and come back reach none; a steady leak reaches one in nearly every window.
inline constexpr int kRisesForGrowth = 2;
/// At least this many windows, however short the run: a three-hour run has four of half an hour after its warm-up.
inline constexpr std::size_t kLeastWindows = 4;

enum class Judged {
    kFloors,  ///< The least of each window: for what comes and goes, such as a pool's workers.
    kHighs,   ///< The most of each window: for what a leak adds to, such as descriptors.
};

/// How many of the values after the first lie above all those before them.
int NewHighs(std::span<const std::int64_t> values);

/// How many new highs the floors or the highs of `values` reach, cut into windows of about `window` samples each (at
/// least kLeastWindows of them); the last window takes what is left over.
int RisesOverWindows(std::span<const std::int64_t> values, std::size_t window, Judged judged);

}  // namespace kestrova
