/*
 * Writes a chart database's tick straight into the settings file.
 */
#include "chartloader/database_selection.h"

#include "core/settings/setting_keys.h"
#include "core/settings/settings_writer.h"
#include "platform/ini_file.h"
#include "platform/program_folder.h"

namespace kestrova {

bool SelectForDisplay(const ProgramFolder& folder, const QString& database) {
    // A name that is no chart database key has nothing to tick, which counts as success.
    if (!IsChartDatabaseKey(database)) return true;
    IniFile ini(folder.Path(kSettingsFileName));
    ini.WriteBool(kSelectedDatabasesSection, database, true);
    return ini.Save();
}

}  // namespace kestrova
