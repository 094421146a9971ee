#include "presentation/object_class_settings.h"

#include <algorithm>
#include <utility>

#include "platform/ini_file.h"

namespace kestrova {

// DEPARE and depare are two classes, so the file is read and written case-exact.

void ObjectClassSettings::Load(const QString& path) {
    const IniFile file(path, Qt::CaseSensitive);
    for (std::size_t index = 0; index < sets_.size(); ++index) {
        const QString section = QString::number(index);
        for (const SwitchableClass& switchable : TObjectClassFlags::Classes()) {
            const int value = std::clamp(file.ReadInteger(section, switchable.key, 0), -1, 1);
            sets_[index].Set(switchable.code, static_cast<ClassSwitch>(value));
        }
    }
}

bool ObjectClassSettings::Save(const QString& path) const {
    IniFile file(path, Qt::CaseSensitive);
    for (std::size_t index = 0; index < sets_.size(); ++index) {
        const QString section = QString::number(index);
        for (const SwitchableClass& switchable : TObjectClassFlags::Classes()) {
            file.WriteInteger(section, switchable.key, static_cast<int>(sets_[index].Get(switchable.code)));
        }
    }
    return file.Save();
}

bool ObjectClassSettings::SaveIfChanged(const QString& path) {
    return !std::exchange(ObjectClassSettingsChanged, false) || Save(path);
}

}  // namespace kestrova
