/// How long each run of a beat took, kept in fixed buckets, so that a day of beats costs no memory as it goes.
#pragma once

#include <cstdint>
#include <vector>

namespace kestrova {

class BeatTimes {
public:
    static constexpr double kBucketMs = 0.05;
    static constexpr int kBuckets = 40'000;  ///< Two seconds; longer ones go into the last.

    void Add(double ms, std::int64_t second);

    std::int64_t Count() const { return count_; }
    std::int64_t CountOver(double ms) const;
    /// The upper edge of the bucket that holds it: 50 is the median.
    double Percentile(double percent) const;
    double Longest() const { return longest_ms_; }
    /// The simulated second of the longest.
    std::int64_t LongestAt() const { return longest_at_; }

private:
    std::vector<std::uint32_t> buckets_ = std::vector<std::uint32_t>(kBuckets);
    std::int64_t count_ = 0;
    double longest_ms_ = 0;
    std::int64_t longest_at_ = 0;
};

}  // namespace kestrova
