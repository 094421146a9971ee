/*
 * Takes the bytes of one input through framing, identification, the checksum rule and dispatch to
 * the handler group for that kind of sentence. Each input has its own framer, so sentences cut
 * across reads on different ports do not mix. The handlers change the shared context directly.
 * Several groups also hold a reference to flags_, where they gather what changed during a read,
 * and ParseSensorBuffer returns it.
 */
#include "nmea/input/sentence_parser.h"

#include <QtGlobal>
#include <exception>

#include "core/state/operator_choices.h"

namespace kestrova {

using enum Formatter;

ParseFlags SentenceParser::ParseSensorBuffer(int input, std::string_view bytes) {
    // Cleared in place, since the handler groups refer to this very object. The result then covers
    // this read alone.
    flags_ = {};
    // The range check must come before framers_ is indexed.
    if (input < 0 || input >= kInputCount || bytes.empty()) return flags_;
    // Counted for each read with bytes in it, before framing, so the panel's port need not deliver
    // whole sentences to be seen as alive.
    if (context_.IsPortOf(SensorSlot::kMonitorControl, input)) context_.SensorDataReceived(SensorInput::kMonitorPanel);

    SentenceFramer& framer = framers_[input];
    const PortRole role = RoleOf(input);
    framer.BeginRead(bytes);
    while (const std::optional<FramedSentence> framed = framer.Next(bytes)) {
        // During a replay live sentences are still framed and then discarded, so the framer stays
        // in step with the stream and can go on when the replay ends.
        if (context_.choices.ReplayActive) continue;
        const Formatter formatter = IdentifyFormatter(framed->text, role);
        // A sentence with a wrong checksum never gets this far, as the framer drops it. This
        // decides only about those that came with none.
        if (!framed->has_checksum && !MayLackChecksum(formatter)) continue;
        // A handler that fails loses its sentence, never the rest of the read.
        try {
            // The Sentence is a view of the framer's buffer, good until the next call of Next. A
            // handler that needs the text for longer has to copy it.
            Dispatch(formatter, Sentence(input, framed->text));
        } catch (const std::exception& error) {
            qWarning("A sentence was dropped: %s", error.what());
        } catch (...) {
            qWarning("A sentence was dropped");
        }
    }
    return flags_;
}

PortRole SentenceParser::RoleOf(int input) const {
    const Settings& settings = context_.settings;
    // The port of the track control counts as an autopilot port only while track control is
    // enabled. Otherwise its sentences are identified like those of any sensor.
    if (!settings.TrackControlEnabled() || !context_.IsPortOf(SensorSlot::kTrackControl, input))
        return PortRole::kSensors;
    return settings.tc_ap_type == AutopilotType::kEmri ? PortRole::kOtherAutopilot : PortRole::kAutopilotWithFeedback;
}

/// A ship is not steered by unchecked data; only the devices that never send a checksum are excused.
bool SentenceParser::MayLackChecksum(Formatter formatter) const {
    const Settings& settings = context_.settings;
    // With track control off, any sentence may come without a checksum. With it on, the streamer
    // sentences still may.
    if (!settings.TrackControlEnabled() || formatter == kStreamerSystem || formatter == kStreamerPositions) return true;
    return settings.tc_ap_type == AutopilotType::kNp2025 &&
           (formatter == kAutopilotCourse || formatter == kAutopilotTurn);
}

void SentenceParser::Dispatch(Formatter formatter, const Sentence& sentence) {
    // There is no default, so a compiler that checks switches over enums can report a new
    // Formatter without a case.
    switch (formatter) {
        case kGga: return positions_.HandleGga(sentence);
        case kGns: return positions_.HandleGns(sentence);
        case kGll: return positions_.HandleGll(sentence);
        case kRmc: return positions_.HandleRmc(sentence);
        case kVtg: return positions_.HandleVtg(sentence);
        case kZda: return positions_.HandleZda(sentence);
        case kDtm: return positions_.HandleDtm(sentence);

        case kHdt: return instruments_.HandleHdt(sentence);
        case kThs: return instruments_.HandleThs(sentence);
        case kVhw: return instruments_.HandleVhw(sentence);
        case kRot: return instruments_.HandleRot(sentence);
        case kVbw: return instruments_.HandleVbw(sentence);
        case kRsa: return instruments_.HandleRsa(sentence);
        case kDpt: return instruments_.HandleDpt(sentence);
        case kDbt: return instruments_.HandleDbt(sentence);
        case kMtw: return instruments_.HandleMtw(sentence);
        case kMwv: return instruments_.HandleMwv(sentence);
        case kVdr: return instruments_.HandleVdr(sentence);
        case kCombinedSensor: return instruments_.HandleCombinedSensor(sentence);
        // The one sentence with two readers: the instruments handle it first, then the radars.
        case kOsd: instruments_.HandleOsd(sentence); return radars_.HandleOsd(sentence);

        case kTtm: return radars_.HandleTtm(sentence);
        case kTtd: return radars_.HandleTtd(sentence);
        case kTlb: return radars_.HandleTlb(sentence);
        case kRsd: return radars_.HandleRsd(sentence);

        case kVdm: return transponder_.HandleVdm(sentence);
        case kVdo: return transponder_.HandleVdo(sentence);
        case kAlr: return transponder_.HandleAlr(sentence);
        case kAbk: return transponder_.HandleAbk(sentence);

        case kAck: return alert_links_.HandleAck(sentence);
        case kAlf: return alert_links_.HandleAlf(sentence);
        case kAcn: return alert_links_.HandleAcn(sentence);
        case kArc: return alert_links_.HandleArc(sentence);
        case kAlc: return alert_links_.HandleAlc(sentence);
        case kHbt: return alert_links_.HandleHbt(sentence);

        case kNrx: return navtex_.HandleNrx(sentence);

        case kBrg: return bearings_.HandleBrg(sentence);
        case kDirectionFinder: return bearings_.HandleDirectionFinder(sentence);
        case kOpticalBearing: return bearings_.HandleOpticalBearing(sentence);
        case kOpticalLine: return bearings_.HandleOpticalLine(sentence);

        case kStreamerPositions: return streamers_.HandlePositions(sentence);
        case kStreamerSystem: return streamers_.HandleSystem(sentence);

        case kWpl: return steering_.HandleWpl(sentence);
        case kRte: return steering_.HandleRte(sentence);
        case kRoutePoints: return steering_.HandleRoutePoints(sentence);
        case kAutopilotRudder: return steering_.HandleAutopilotRudder(sentence);
        case kAutopilotCourse: return steering_.HandleAutopilotCourse(sentence);
        case kAutopilotTurn: return steering_.HandleAutopilotTurn(sentence);

        // Reached by whatever IdentifyFormatter does not recognise for the port's role. It is
        // dropped here.
        case kUnknown: return;
    }
}

}  // namespace kestrova
