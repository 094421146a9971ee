#include "radarlink/radar/module_lock.h"

#include "radarlink/itron/itron.h"

namespace kestrova::radar {

bool ModuleLock::Take() {
    const int number = static_cast<std::int16_t>(EmuGetResourceNo());
    if (number < 0) return false;
    EmuPermitResourceNo(number);
    number_ = number;
    return true;
}

void ModuleLock::lock() {
    // The stand-in is always taken too: it keeps a holder that started before the resource existed exclusive.
    stand_in_.lock();
    const int number = number_;
    if (number >= 0) held_value_ = EmuLockResource(number);
}

void ModuleLock::unlock() {
    const int number = number_;
    if (number >= 0) EmuUnlockResource(number, held_value_);
    stand_in_.unlock();
}

}  // namespace kestrova::radar
