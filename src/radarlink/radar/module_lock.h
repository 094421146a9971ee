/// The module lock: the lock resource of the emulation layer that guards the source table and the parameter cache.
#pragma once

#include <atomic>
#include <mutex>

namespace kestrova::radar {

/// Until the module has taken its resource number, a lock of its own stands in, so that the exports are safe to
/// call before the module starts.
class ModuleLock {
public:
    /// Takes and permits a resource number; false when the layer has none left.
    bool Take();
    int Number() const { return number_; }

    void lock();
    void unlock();

private:
    std::atomic<int> number_{-1};
    std::recursive_mutex stand_in_;
    int held_value_ = 0;
};

using ModuleGuard = std::lock_guard<ModuleLock>;

}  // namespace kestrova::radar
