/// The class switches of the five display selections, kept in ChartSettings.ini.
#pragma once

#include <QString>
#include <array>

#include "presentation/object_class_flags.h"

namespace kestrova {

/// The chart page's buttons "B", "S", "1", "2" and "3". The number is the section in the file.
enum class DisplaySelection { kBase, kStandard, kFull1, kFull2, kFull3 };

class ObjectClassSettings {
public:
    static constexpr char kFileName[] = "ChartSettings.ini";

    TObjectClassFlags& operator[](DisplaySelection selection) { return sets_.at(static_cast<int>(selection)); }
    const TObjectClassFlags& operator[](DisplaySelection selection) const {
        return sets_.at(static_cast<int>(selection));
    }

    /// Whatever the file lacks is left to the display category.
    void Load(const QString& path);
    bool Save(const QString& path) const;
    /// For the periodic settings save. False when a write was due and failed; it is tried again after the next change.
    bool SaveIfChanged(const QString& path);

    /// Raised by whoever changes a switch on the operator's behalf.
    bool ObjectClassSettingsChanged = false;

private:
    std::array<TObjectClassFlags, 5> sets_;
};

}  // namespace kestrova
