/*
 * Turns the command codes that the keyboard library hands over into Qt signals, and sends text
 * strings back for light, buzzer and volume. Poll() drains the waiting codes through
 * HandleKeyboardCommand(); the strings leave through SendKeyboardString(), which drops them when
 * IsPresent() is false. The lighting level is the one value kept here, and the dimmer knobs,
 * LightFor() and SwitchOff() change it through SetDimmerLevel().
 */
#include "nmea/panel/function_keyboard.h"

#include <algorithm>
#include <cstdlib>

#include "core/hardware/hardware_libraries.h"
#include "core/settings/settings.h"
#include "core/state/device_state.h"
#include "platform/text.h"

namespace kestrova {
namespace {

enum Knob { kEbl = 0x28, kDimmer1 = 0x29, kDimmer2 = 0x2A, kDimmer3 = 0x2B, kTransparency = 0x2C, kVrm = 0x2D };

constexpr int kCommandsPerPoll = 100;  // A library that never runs dry must not hold the watch.
constexpr double kDegreesPerStep = 0.1;
constexpr int kLevelsPerStep = 10;
constexpr int kBrightest = 255;
constexpr int kDayLevel = 200;
constexpr int kNightLevel = 100;
constexpr int kOffLevel = 10;

}  // namespace

FunctionKeyboard::FunctionKeyboard(const KeyPanel& library, const Settings& settings, DeviceState& devices)
    : library_(library), settings_(settings), devices_(devices), KeyboardBrightness(kDayLevel) {}

bool FunctionKeyboard::IsPresent() const {
    return library_.KeyboardOn && settings_.PortOf(SensorSlot::kControlUnit) != 0;
}

void FunctionKeyboard::Poll() {
    for (int taken = 0; taken < kCommandsPerPoll && HandleKeyboardCommand();) ++taken;
}

bool FunctionKeyboard::HandleKeyboardCommand() {
    // An absent keyboard gives 0, the same as an empty queue, so Poll() stops at once. Being
    // unsigned, the code shifts zeros into `group`.
    const auto code = static_cast<std::uint32_t>(IsPresent() ? library_.GetCmd() : 0);
    if (code == 0) return false;
    devices_.SignalOperatorActivity();

    const int group = static_cast<int>(code >> 16);
    // The low byte alone, as a signed number: 0x002800FD is group 0x28 with step -3, which turns
    // the bearing line by 3 * -3 * 0.1 = -0.9 degrees.
    const int step = static_cast<std::int8_t>(code);
    switch (group) {
        case kEbl: Q_EMIT EblKnobTurned(std::abs(step) * step * kDegreesPerStep); break;
        case kVrm: Q_EMIT VrmKnobTurned(std::abs(step) * step); break;
        case kTransparency: Q_EMIT TransparencyKnobTurned(step); break;
        case kDimmer1:
        case kDimmer2:
        case kDimmer3: SetDimmerLevel(KeyboardBrightness + step * kLevelsPerStep); break;
        default: Q_EMIT KeyPressed(group, static_cast<std::uint16_t>(code));
    }
    return true;
}

void FunctionKeyboard::SendKeyboardString(const QByteArray& text) const {
    if (IsPresent()) library_.PutString(text);
}

void FunctionKeyboard::KeepAlive() const {
    SendKeyboardString("A07,0");
}

void FunctionKeyboard::Sound(AlertSound sound) const {
    if (!settings_.alarm_sound_keyboard) return;
    SendKeyboardString(FormatBytes(sound == AlertSound::kAlarm ? "TA,%d" : "TW,%d", settings_.AlarmVolumeLevel()));
}

void FunctionKeyboard::SendVolume(bool alarm_sounding) const {
    if (!settings_.alarm_sound_keyboard) return;
    SendKeyboardString(FormatBytes(alarm_sounding ? "A02,5,%d" : "A02,6,%d", settings_.AlarmVolumeLevel()));
}

void FunctionKeyboard::LightFor(ColourScheme scheme) {
    SetDimmerLevel(scheme == ColourScheme::kNight ? kNightLevel : kDayLevel);
}

// The volume string goes out even with `alarm_sound_keyboard` off, unlike that of SendVolume().
void FunctionKeyboard::SwitchOff() {
    SetDimmerLevel(kOffLevel);
    SendKeyboardString("A02,6,1");
}

void FunctionKeyboard::SetDimmerLevel(int level) {
    // The level is kept even when no keyboard takes the string, and the next knob step counts from
    // it: 200 and a step of 6 make 260, held at 255.
    KeyboardBrightness = std::clamp(level, 0, kBrightest);
    SendKeyboardString(FormatBytes("A01,%03d", KeyboardBrightness));
}

}  // namespace kestrova
