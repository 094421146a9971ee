/// The depths of the last six minutes, as five-second means.
#pragma once

#include <deque>
#include <optional>

namespace kestrova {

class DepthHistory {
public:
    static constexpr int kLength = 73;
    static constexpr int kMeansPerMinute = 12;

    /// Every 200 ms, while the sounder delivers.
    void Sample(double depth) {
        sum_ += depth;
        ++samples_;
    }

    /// Every five seconds. A period without samples leaves a gap, so that the time axis stays true.
    void ClosePeriod() {
        means_.push_front(samples_ > 0 ? std::optional(sum_ / samples_) : std::nullopt);
        if (means_.size() > kLength) means_.pop_back();
        sum_ = 0;
        samples_ = 0;
    }

    /// Newest first, in metres.
    const std::deque<std::optional<double>>& Means() const { return means_; }

private:
    std::deque<std::optional<double>> means_;
    double sum_ = 0;
    int samples_ = 0;
};

}  // namespace kestrova
