#include "presentation/object_class_settings.h"

#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "platform/ini_file.h"

namespace kestrova {
namespace {

QString SectionOf(std::size_t index) {
    return QString::number(index);
}

}  // namespace

// DEPARE and depare are two classes, so the file is read and written case-exact.

bool ObjectClassSettings::Load(TObjectClassFlags& set, const QString& path, const QString& section) {
    // A folder in the file's place is the one thing that cannot even be opened: the set is then left as it was.
    if (path.isEmpty() || QFileInfo(path).isDir()) return false;
    const IniFile file(path, Qt::CaseSensitive);
    ClearObjectClassFlags(set);
    for (const SwitchableClass& switchable : TObjectClassFlags::Classes()) {
        const int value = std::clamp(file.ReadInteger(section, switchable.key, 0), -1, 1);
        if (value != 0) set.Set(switchable.code, static_cast<ClassSwitch>(value));
    }
    return true;
}

bool ObjectClassSettings::Save(const TObjectClassFlags& set, const QString& path, const QString& section) {
    IniFile file(path, Qt::CaseSensitive);
    for (const SwitchableClass& switchable : TObjectClassFlags::Classes()) {
        file.WriteInteger(section, switchable.key, static_cast<int>(set.Get(switchable.code)));
    }
    return file.Save();
}

void ObjectClassSettings::LoadAll(const QString& path) {
    for (std::size_t index = 0; index < sets_.size(); ++index) Load(sets_[index], path, SectionOf(index));
}

bool ObjectClassSettings::SaveAll(const QString& path) const {
    bool saved = true;
    for (std::size_t index = 0; index < sets_.size(); ++index) {
        if (!Save(sets_[index], path, SectionOf(index))) saved = false;
    }
    return saved;
}

bool ObjectClassSettings::SaveIfChanged(const QString& path) {
    return !std::exchange(ObjectClassSettingsChanged, false) || SaveAll(path);
}

}  // namespace kestrova
