/*
 * Translates a display command into the frames that carry it, with levels, colour schemes and
 * video inputs read from the settings. BuildDisplayFrames picks the case, and small helpers encode
 * the value as that command wants it: a raw byte, hex digits or a name. Nothing is sent or
 * remembered here.
 */
#include "nmea/panel/display_commands.h"

#include <algorithm>
#include <array>

#include "core/settings/settings.h"
#include "platform/text.h"

namespace kestrova {
namespace {

using Frames = std::vector<PanelFrame>;

constexpr int kScreenWithColourModes = 2;  // A `Screentype`.
constexpr int kHighestMinimumBrightness = 127;
constexpr char kModelWithoutContrastQuery[] = "HD24T21MEC";
// The position in the list is the source number of the settings: 0 is A1 and 4 is F1, so the order
// must stay.
constexpr std::array kVideoInputNames{"A1", "B1", "C1", "A2", "F1", "B2", "B3", "C2", "C3"};

/// The first data byte of an MCC frame.
enum class Control {
    kContrast = 0x81,
    kColourTemperature = 0x82,
    kVideoInput = 0x98,
    kResolution = 0xB3,
    kRed = 0xB4,
    kGreen = 0xB5,
    kBlue = 0xB6,
    kEndAdjustment = 0xD7,
};

QByteArray Byte(int value) {
    // The explicit length keeps a zero value as one real byte. Only the low eight bits of a larger
    // value survive.
    return QByteArray(1, static_cast<char>(value));
}

QByteArray HexByte(int value) {
    // Two lowercase text digits, with a leading zero: 80 becomes "50" and 5 becomes "05".
    return Byte(value).toHex();
}

Frames Adjust(Control control, const QByteArray& value = {}) {
    return {{"MCC", Byte(static_cast<int>(control)) + value}};
}

PanelFrame MinimumBrightness(const Settings& settings) {
    // A setting of 200 is sent as 127, a negative one as 0.
    return {"BRI", Byte(std::clamp(settings.BackMin, 0, kHighestMinimumBrightness))};
}

Frames Scheme(const Settings& settings, int colour_mode, int backlight) {
    // A display with colour modes gets the mode alone; the others get the backlight and, each
    // time, its lower limit.
    if (settings.Screentype == kScreenWithColourModes) return {{"ECD", Byte(colour_mode)}};
    return {{"BRT", Byte(backlight)}, MinimumBrightness(settings)};
}

Frames VideoByDigit(int source) {
    // The field holds one hex digit, so 11 is sent as "b" and 16 is refused.
    return source >= 0 && source <= 0xF ? Adjust(Control::kVideoInput, FormatBytes("%01x", source)) : Frames{};
}

Frames VideoByName(int source) {
    if (source < 0 || source >= std::ssize(kVideoInputNames)) return {};
    return Adjust(Control::kVideoInput, kVideoInputNames[static_cast<std::size_t>(source)]);
}

Frames VideoByNumber(int source) {
    return source >= 0 ? Frames{{"SLI", Byte(source)}} : Frames{};
}

}  // namespace

Frames BuildDisplayFrames(DisplayCommand command, const Settings& settings, const QByteArray& model, int other_source) {
    using enum DisplayCommand;
    switch (command) {
        case kBuzzerOn: return {{"BZZ", Byte(0xFF)}};
        case kBuzzerOff: return {{"BZZ", Byte(0)}};
        case kDay: return Scheme(settings, 0, settings.BackDay);
        case kDusk: return Scheme(settings, 1, settings.BackDusk);
        case kNight: return Scheme(settings, 2, settings.BackNight);
        case kContrast: return Adjust(Control::kContrast, HexByte(settings.Contrast));
        case kColourTemperature: return Adjust(Control::kColourTemperature, 'A' + HexByte(settings.Coltemp));
        // The remainder is taken first, then added to the character '0', so a factor of 2 is sent
        // as the digit '2'.
        case kResolutionFactor: return Adjust(Control::kResolution, Byte('0' + settings.ResFact % 0x100));
        case kRedLevel: return Adjust(Control::kRed, HexByte(settings.RedLevel));
        case kGreenLevel: return Adjust(Control::kGreen, HexByte(settings.GreenLevel));
        case kBlueLevel: return Adjust(Control::kBlue, HexByte(settings.BlueLevel));
        case kEndAdjustment: return Adjust(Control::kEndAdjustment);
        case kStatusQuery:
            // While the model is still unknown, the contrast query is used.
            return model.startsWith(kModelWithoutContrastQuery) ? Frames{{"SWI"}} : Adjust(Control::kContrast, "?");
        case kOwnVideo: return VideoByDigit(settings.ecdis_video_source);
        case kOtherVideo: return VideoByDigit(other_source);
        case kOwnVideoByName: return VideoByName(settings.ecdis_video_source);
        case kOtherVideoByName: return VideoByName(other_source);
        case kOwnVideoByNumber: return VideoByNumber(settings.ecdis_video_source);
        case kOtherVideoByNumber: return VideoByNumber(other_source);
        case kModelQuery: return {{"TYP"}};
        case kMinimumBrightness: return {MinimumBrightness(settings)};
    }
    return {};
}

}  // namespace kestrova
