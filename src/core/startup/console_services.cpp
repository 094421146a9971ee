/*
 * Brings up the console's folders, hardware libraries and settings in a fixed order and takes them
 * down again. InitializeProgram makes the folders, derives the route ids, loads the libraries and
 * then the settings, and raises InitDone last. CloseDownServices puts the lamps out, signals that
 * the ports close, closes the 3D side and then signals for the user database. The libraries
 * pointer tells both it and the destructor whether there is anything to release.
 */
#include "core/startup/console_services.h"

#include <utility>

#include "core/hardware/hardware_libraries.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_loader.h"
#include "core/settings/settings_records.h"
#include "core/startup/console_identity.h"
#include "core/startup/program_state.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"

namespace kestrova {
namespace {

constexpr const char* kWorkingFolders[] = {"Log",    "Temp",   "Data",   "Info",   "Screens", "Replay",
                                           "Data_A", "Data_B", "Data_C", "Data_D", "Data_E",  "Data_F"};
constexpr int kRouteIdsPerConsole = 10000;

}  // namespace

ConsoleServices::ConsoleServices(ProgramFolder folder, ProgramState& program, Settings& settings,
                                 SettingsRecords& records, NavtexStationTable& stations, Prompts& prompts)
    : folder_(std::move(folder)),
      program_(program),
      settings_(settings),
      records_(records),
      stations_(stations),
      prompts_(prompts) {}

// A program that ends without the switch-off (a fatal error) leaves no lamp lit and no 3D program behind either.
ConsoleServices::~ConsoleServices() {
    // CloseDownServices keeps libraries_, so after a normal switch-off both steps run a second
    // time here.
    if (!libraries_) return;
    PutLampsOut();
    libraries_->three_d.Close();
}

void ConsoleServices::InitializeProgram(const ScreenLayout& screens) {
    // A folder that cannot be made is reported by whoever first needs it.
    for (const char* name : kWorkingFolders) folder_.MakeFolder(name);
    // Different installation numbers get blocks of 10000 that do not overlap: 50000 starts at
    // 500000000, 50001 at 500010000.
    program_.RouteIdBase = kRouteIdsPerConsole * InstallationNumber(folder_);
    NoteScreens(screens);

    // Emitted before the work, so that the splash names the step in progress.
    Q_EMIT StepStarted("Load libraries");
    LoadLibraries(screens);

    Q_EMIT StepStarted("Init Db");
    LoadSettings();

    program_.own_address = ChooseOwnAddress(LocalAddresses());
    program_.InitDone = true;
}

void ConsoleServices::NoteScreens(const ScreenLayout& screens) {
    settings_.ScreenWidth = screens.primary.width();
    settings_.ScreenHeight = screens.primary.height();
    settings_.RadarOverlayOption = screens.IsFullSize();
    settings_.SeabedDatabaseOn = screens.IsFullSize();
}

void ConsoleServices::LoadLibraries(const ScreenLayout& screens) {
    libraries_ = std::make_unique<HardwareLibraries>(folder_, screens);
    // Only a warning: start-up goes on after it, and on a screen that is not full size nothing is
    // told.
    if (screens.IsFullSize() && !libraries_->three_d.TwoDThreeDOn()) {
        prompts_.Tell(PromptIcon::Warning, "No 2D/3D", "dimlink.DLL missing");
    }
}

void ConsoleServices::PutLampsOut() const {
    for (const LedKeyboard* keyboard : {&libraries_->key_panel.kkb, &libraries_->key_panel.kkb2}) {
        if (keyboard->present) keyboard->PutLedCmd(0);
    }
}

void ConsoleServices::LoadSettings() {
    // The records come first, as a settings key without a fallback of its own takes its default
    // from them.
    records_.LoadSettingsRecords(folder_, settings_);
    LoadSettingsFile(folder_, settings_, prompts_);
    MoveOldDestinations(IniFile(folder_.Path(kSettingsFileName)), records_.first, settings_);
    LoadCompanionFiles(folder_, settings_, stations_, prompts_);
}

void ConsoleServices::CloseDownServices() {
    // The null checks let this run even when start-up ended before the libraries were loaded.
    if (libraries_) PutLampsOut();
    Q_EMIT PortsClosing();
    if (libraries_) libraries_->three_d.Close();
    Q_EMIT UserDatabaseClosing();
}

}  // namespace kestrova
