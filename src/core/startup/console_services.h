/// Prepares the program folder, the hardware libraries and the settings at start-up, and releases them at the end.
#pragma once

#include <QObject>
#include <memory>

#include "core/screen/screen_layout.h"
#include "core/state/navtex_state.h"
#include "platform/program_folder.h"

namespace kestrova {

class Prompts;
struct HardwareLibraries;
struct ProgramState;
struct SettingsRecords;

/// The closing steps that belong to higher floors are signals, emitted in their place in the order.
class ConsoleServices : public QObject {
    Q_OBJECT

public:
    ConsoleServices(ProgramFolder folder, ProgramState& program, Settings& settings, SettingsRecords& records,
                    NavtexStationTable& stations, Prompts& prompts);
    ~ConsoleServices() override;

    /// Once, before the chart system starts. Sets `InitDone`.
    void InitializeProgram(const ScreenLayout& screens);
    /// After the last save, with the ticks and output threads stopped. A second call is harmless; the lamps and the
    /// 3D programs are also seen to when this object goes.
    void CloseDownServices();

    /// Null until InitializeProgram has loaded them.
    HardwareLibraries* Libraries() const { return libraries_.get(); }

Q_SIGNALS:
    /// A line for the splash.
    void StepStarted(const QString& text);

    void PortsClosing();
    /// Also stores the depth cell that is being recorded.
    void UserDatabaseClosing();

private:
    void NoteScreens(const ScreenLayout& screens);
    void LoadLibraries(const ScreenLayout& screens);
    void LoadSettings();
    void PutLampsOut() const;

    ProgramFolder folder_;
    ProgramState& program_;
    Settings& settings_;
    SettingsRecords& records_;
    NavtexStationTable& stations_;
    Prompts& prompts_;
    std::unique_ptr<HardwareLibraries> libraries_;
};

}  // namespace kestrova
