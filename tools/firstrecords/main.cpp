// firstrecords SHIPPED OUT: writes into OUT the settings records "dta4.res" and "dta42.res" that the chart display
// leaves after its first run on a program folder that holds the files of SHIPPED. new-console puts them into a new
// program folder, so that Setup finds a record that the main program has written.
#include <cstdio>

#include "core/settings/settings_loader.h"
#include "core/settings/settings_records.h"
#include "platform/prompts.h"

namespace kestrova {
namespace {

/// Any box means that the shipped files are not what a new console should start from.
class FailingPrompts final : public Prompts {
public:
    void Show(const Prompt& prompt, Continuation then) override {
        std::fprintf(stderr, "firstrecords: %s: %s\n", qPrintable(prompt.title), qPrintable(prompt.text));
        failed = true;
        if (then) then(PromptAnswer::Ok);
    }
    bool failed = false;
};

int Run(const QString& shipped, const QString& out) {
    const ProgramFolder source(shipped);
    const ProgramFolder target(out);
    if (!target.MakeFolder(".")) {
        std::fprintf(stderr, "firstrecords: cannot make %s\n", qPrintable(out));
        return 1;
    }
    // As the start-up of the chart display reads them: no records yet, then the settings file and what follows.
    Settings settings;
    SettingsRecords records;
    FailingPrompts prompts;
    NavtexStationTable stations{};
    records.LoadSettingsRecords(source, settings);
    LoadSettingsFile(source, settings, prompts);
    LoadCompanionFiles(source, settings, stations, prompts);
    if (prompts.failed) return 1;
    if (settings.mmsi == kUnsetMmsi) {
        std::fprintf(stderr, "firstrecords: the shipped settings have no mmsi, so the chart display saves nothing\n");
        return 1;
    }
    // As the settings writer leaves them.
    settings.conning &= 0b11;
    settings.record_mark = kValidRecordMark;
    if (!records.second.Save(target, settings) || !records.first.Save(target, settings)) {
        std::fprintf(stderr, "firstrecords: cannot write the records in %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace kestrova

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: firstrecords SHIPPED OUT\n");
        return 2;
    }
    return kestrova::Run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
}
