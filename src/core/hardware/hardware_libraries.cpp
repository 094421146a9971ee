/*
 * Tracks which keyboards are connected and passes lamp states and commands on to them, with the
 * status polls setting the flags that ShowLamps tests before it sends.
 */
#include "core/hardware/hardware_libraries.h"

namespace kestrova {
namespace {

constexpr int kFunctionKeyboardConnected = 2;
constexpr int kLedKeyboardConnected = 4;

}  // namespace

NameLink::NameLink(const ProgramFolder& folder) : library_(folder, "namelink") {
    if (NameBaseOn()) PutWPos(0, 18);
}

int LedKeyboard::RefreshPresence() {
    const int status = ReadStatus();
    present = (status & 0xFF) == kLedKeyboardConnected;
    return status;
}

int LedKeyboard::ReadStatus() {
    const int status = GetStat();
    lamps_held = (status & kNoLedCommands) != 0;
    return status;
}

void LedKeyboard::ShowLamps(int lamps) {
    // `last_lamps` is left alone while commands are held, so a later call with the same lamps
    // still sends them.
    if (!present || lamps_held || lamps == last_lamps) return;
    last_lamps = lamps;
    PutLedCmd(lamps);
}

void KeyPanel::ShowLamps(int lamps) {
    kkb.ShowLamps(lamps);
    kkb2.ShowLamps(lamps);
}

void KeyPanel::RefreshPresence() {
    // Can only turn the flag off: once it is false, the status is no longer asked for.
    KeyboardOn = KeyboardOn && get_status_() == kFunctionKeyboardConnected;
    kkb.RefreshPresence();
    kkb2.RefreshPresence();
}

void KeyPanel::PutString(const QByteArray& command) const {
    const std::scoped_lock lock(put_string_mutex_);
    put_string_(command.constData());
}

}  // namespace kestrova
