/// The operator's show and hide switches for single classes of chart objects.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace kestrova {

enum class ClassSwitch : std::int8_t {
    kHide = -1,
    kChartDefault = 0,  ///< The display category decides.
    kShow = 1,
};

/// An object class that has a switch.
struct SwitchableClass {
    int code;
    const char* key;  ///< In ChartSettings.ini. Some keys differ only by letter case.
};

/// One switch per object class, addressed by S-57 class code.
class TObjectClassFlags {
public:
    static constexpr int kSlotCount = 227;
    /// Its switch stands for every class that the catalogue does not list.
    static constexpr int kUnknownClass = 54000;

    /// Every class that has a switch, in slot order.
    static std::span<const SwitchableClass, kSlotCount> Classes();
    /// The place of a class in Classes().
    static std::optional<int> SlotOf(int code);

    /// kChartDefault for a class without a switch.
    ClassSwitch Get(int code) const;
    /// Does nothing for a class without a switch.
    void Set(int code, ClassSwitch value);
    bool AnySet() const;

    bool operator==(const TObjectClassFlags&) const = default;

private:
    std::array<ClassSwitch, kSlotCount> switches_{};
};

/// Gives every class back to the display category. A new record is cleared already.
void ClearObjectClassFlags(TObjectClassFlags& flags);

}  // namespace kestrova
