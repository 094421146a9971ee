/// Tells from its address what kind of sentence has arrived, and from what kind of talker.
#pragma once

#include <string_view>

namespace kestrova {

enum class Formatter {
    kUnknown,
    // clang-format off
    kGga, kGll, kVtg, kRmc, kTtm, kHdt, kGns, kDpt, kDbt, kMtw, kRsd, kOsd, kVhw, kZda, kMwv, kRot, kWpl, kRte, kVbw,
    kAlr, kAbk, kVdm, kVdo, kDtm, kRsa, kBrg, kThs, kNrx, kAck, kVdr, kAlf, kAcn, kHbt, kAlc, kArc, kTtd, kTlb,
    // clang-format on
    kDirectionFinder,    ///< $PRHO
    kStreamerPositions,  ///< $DNCN, $DNPS., $DNPE.
    kStreamerSystem,     ///< $PRTNS
    kOpticalBearing,     ///< $POBLN
    kOpticalLine,        ///< $POLOP
    kRoutePoints,        ///< $PZWQP, $PZWQS
    kCombinedSensor,     ///< $PZWQC
    kAutopilotTurn,      ///< $PADRT
    kAutopilotCourse,    ///< $IICTS
    kAutopilotRudder,    ///< $PANZR
};

/// What a port is connected to decides which proprietary sentences are looked for on it.
enum class PortRole { kSensors, kAutopilotWithFeedback, kOtherAutopilot };

Formatter IdentifyFormatter(std::string_view sentence, PortRole role);

inline constexpr int kUnknownTalker = 99;
/// 1 to 20 for the known talkers. For a position sensor it is a PositionKind.
int TalkerCode(std::string_view sentence);

}  // namespace kestrova
