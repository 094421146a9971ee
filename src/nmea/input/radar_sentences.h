/// The sentences of the two radars: which radar each belongs to, and its cursor and display data.
#pragma once

#include <optional>

#include "nmea/input/sensor_context.h"

namespace kestrova {

class Sentence;
class TrackedTargetParser;
struct RadarSource;

class RadarSentences {
public:
    RadarSentences(const SensorContext& context, ParseFlags& flags) : context_(context), flags_(flags) {}

    void SetTrackedTargetParser(TrackedTargetParser& parser) { tracked_ = &parser; }

    void HandleTtm(const Sentence& sentence);
    void HandleTtd(const Sentence& sentence);
    void HandleTlb(const Sentence& sentence);
    void HandleOsd(const Sentence& sentence);
    void HandleRsd(const Sentence& sentence);

private:
    std::optional<RadarSource> SourceOf(const Sentence& sentence, std::optional<SentenceId> required = {}) const;
    void ShowCursor(const Sentence& sentence, int radar);
    void FollowDisplay(const Sentence& sentence);

    const SensorContext& context_;
    ParseFlags& flags_;
    TrackedTargetParser* tracked_ = nullptr;
};

}  // namespace kestrova
