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
    static constexpr int kSetCount = 5;

    /// Reads every switch of `set` from `section`; whatever the file lacks, or holds as no number, is left to the
    /// display category, and a value beyond hide or show reads as the nearer of the two. True unless the file could
    /// not be looked at at all; a missing file reads as empty.
    static bool Load(TObjectClassFlags& set, const QString& path, const QString& section);
    /// Writes every switch of `set` into `section`, a 0 too. False when the file could not be written; it is then as
    /// it was.
    static bool Save(const TObjectClassFlags& set, const QString& path, const QString& section);

    TObjectClassFlags& operator[](DisplaySelection selection) { return sets_.at(static_cast<int>(selection)); }
    const TObjectClassFlags& operator[](DisplaySelection selection) const {
        return sets_.at(static_cast<int>(selection));
    }

    /// The five sets from sections "0" to "4".
    void LoadAll(const QString& path);
    /// The five sets into sections "0" to "4", each tried whatever became of the one before. False when one failed.
    bool SaveAll(const QString& path) const;
    /// For the periodic settings save. False when a write was due and failed; it is tried again after the next change.
    bool SaveIfChanged(const QString& path);

    /// Raised by whoever changes a switch on the operator's behalf.
    bool ObjectClassSettingsChanged = false;

private:
    std::array<TObjectClassFlags, kSetCount> sets_;
};

}  // namespace kestrova
