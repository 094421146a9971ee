#include "alerts/sound/alert_tones.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace kestrova {
namespace {

struct Pattern {
    int count;
    double hertz;
    double on_seconds;
    double off_seconds;
};

/// In step with the display's buzzer.
Pattern PatternOf(Tone tone) {
    switch (tone) {
        case Tone::kAlarm: return {3, 988, 0.40, 0.25};
        case Tone::kWarning: return {2, 740, 0.25, 0.25};
        case Tone::kBeep: return {1, 880, 0.05, 0.05};
        default: return {1, 740, 0.15, 0.05};
    }
}

/// A pure tone drowns in engine noise and is hard to locate; overtones mend both. Together they stay below full scale.
constexpr double kOvertones[] = {0.62, 0.24, 0.10};
constexpr double kRampSeconds = 0.012;  // No click at either end.

double Sample(const Pattern& pattern, double seconds) {
    const double envelope = std::clamp(std::min(seconds, pattern.on_seconds - seconds) / kRampSeconds, 0.0, 1.0);
    double sum = 0;
    int multiple = 0;
    for (const double strength : kOvertones) {
        sum += strength * std::sin(2 * std::numbers::pi * pattern.hertz * ++multiple * seconds);
    }
    return envelope * sum;
}

}  // namespace

QByteArray SynthesiseTone(Tone tone) {
    const Pattern pattern = PatternOf(tone);
    std::vector<std::int16_t> signal(std::lround((pattern.on_seconds + pattern.off_seconds) * kToneSampleRate));
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double level = Sample(pattern, static_cast<double>(i) / kToneSampleRate);
        signal[i] = static_cast<std::int16_t>(level * std::numeric_limits<std::int16_t>::max());
    }
    return QByteArray(reinterpret_cast<const char*>(signal.data()),
                      static_cast<qsizetype>(signal.size() * sizeof(std::int16_t)))
        .repeated(pattern.count);
}

}  // namespace kestrova
