/*
 * Counts durations in a histogram of buckets 0.05 ms wide, from which counts and percentiles are
 * read with that precision. Only the longest run is kept exactly, with its second.
 */
#include "soak/beat_times.h"

#include <algorithm>
#include <cmath>

namespace kestrova {

void BeatTimes::Add(double ms, std::int64_t second) {
    const int bucket = std::clamp(static_cast<int>(ms / kBucketMs), 0, kBuckets - 1);
    ++buckets_[static_cast<std::size_t>(bucket)];
    ++count_;
    if (ms <= longest_ms_) return;
    longest_ms_ = ms;
    longest_at_ = second;
}

std::int64_t BeatTimes::CountOver(double ms) const {
    std::int64_t over = 0;
    // The bucket that holds ms is counted whole: for 0.12 the count includes runs from 0.10 on.
    for (int bucket = std::clamp(static_cast<int>(ms / kBucketMs), 0, kBuckets - 1); bucket < kBuckets; ++bucket) {
        over += buckets_[static_cast<std::size_t>(bucket)];
    }
    return over;
}

double BeatTimes::Percentile(double percent) const {
    if (count_ == 0) return 0;
    // The rank is rounded up, so the median of 5 runs is the third.
    const auto rank = static_cast<std::int64_t>(std::ceil(percent / 100 * static_cast<double>(count_)));
    std::int64_t seen = 0;
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        seen += buckets_[static_cast<std::size_t>(bucket)];
        if (seen >= std::max<std::int64_t>(rank, 1)) return std::min(longest_ms_, (bucket + 1) * kBucketMs);
    }
    return longest_ms_;
}

}  // namespace kestrova
