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
    const int status = GetStat();
    present = (status & 0xFF) == kLedKeyboardConnected;
    return status;
}

void KeyPanel::RefreshPresence() {
    KeyboardOn = KeyboardOn && get_status_() == kFunctionKeyboardConnected;
    kkb.RefreshPresence();
    kkb2.RefreshPresence();
}

void KeyPanel::PutString(const QByteArray& command) const {
    const std::scoped_lock lock(put_string_mutex_);
    put_string_(command.constData());
}

}  // namespace kestrova
