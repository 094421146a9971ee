#include "apps/helmdeck/frame_area.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

#include "core/hardware/hardware_libraries.h"
#include "core/time/ship_time.h"
#include "widgets/language/relabel.h"

namespace kestrova {
namespace {

constexpr int kRedisplaySeconds = 2;

/// The day from which data is copied reads with the selection window's word for that sort order.
void ShowCopyFromWord(const QWidget& form) {
    constexpr int kFromOrder = 1;
    const auto* sort = form.findChild<QComboBox*>("cmbSort");
    auto* copy_from = form.findChild<QDateEdit*>("dtCopyFrom");
    if (!sort || !copy_from || sort->count() <= kFromOrder) return;
    // A quote of the word itself is doubled, so that it stays a letter of the format.
    const QString word = sort->itemText(kFromOrder).trimmed().replace('\'', "''");
    copy_from->setDisplayFormat('\'' + word + " 'dd.MMM.yy");
}

}  // namespace

void PointAtBox(const QWidget& form) {
    QCursor::setPos(form.mapToGlobal(QPoint((form.width() + 1) / 2 - 25, (form.height() + 1) / 2 + 60)));
}

FrameArea::FrameArea(Console& console) : message_panel(console.form), console_(console) {
    AddFrame();
    AddColours();
    AddLanguage();
    AddSaving();
    AddExit();
}

void FrameArea::AddFrame() {
    TForm1& form = console_.form;
    form.SetVerticalToolBar(console_.settings.ToolbarsShown);
    form.FitToScreen(console_.settings.ScreenHeight);
    // Where the ship can be steered along her route, its figures must stay in sight.
    console_.side_panel.HideBox()->setDisabled(console_.settings.TrackControlEnabled());
    console_.side_panel.Add(SideSlot::kClock, &clock_panel_);
    console_.side_panel.Add(SideSlot::kOwnShip, &own_ship_panel);
    connect(&console_.side_panel, &SidePanel::Crowded, &own_ship_panel, &OwnShipPanel::SetCompact);
    console_.side_panel.FitToScreen(console_.settings.ScreenHeight);

    // A replay shows the time of the minute that it shows.
    const auto show_time = [this] {
        const QDateTime now = ZoneTimeNow(console_.clock, console_.settings.time_zone);
        if (!console_.choices.ReplayActive) ShowClock(now);
        clock_panel_.BlinkColon(now.time().second());
    };
    show_time();
    console_.loop.Add(Second::kClock, show_time);
    console_.loop.Add(Tick::kPointer, [&form] { form.FollowPointer(form.mapFromGlobal(QCursor::pos())); });
    console_.loop.Add(Second::kPanelMessage, [this] { message_panel.UpdatePanelMessageCountdown(); });
    console_.loop.Add(FiveSeconds::kWindowPlacement, [&form] { form.KeepWindowsInChartArea(); });
    // At switch-off the pointer leaves the tool bars, just below the middle of the screen, before anything else.
    console_.switch_off.Add(ExitStep::kSaveSettings, [&form] { PointAtBox(form); });
    // The chart's presentation, safety contour and symbol size are sent again once the screen is back.
    console_.loop.Add(Second::kMaximize, [this, &form] {
        if (form.TakeScreenBack()) console_.requests.DisplaySettingsCountdown.Arm(kRedisplaySeconds);
    });
}

void FrameArea::AddColours() {
    ColourSwitch& colours = console_.colour_switch;
    // At once, so that a box during the start-up does not dazzle.
    colours.ApplyColourTable();
    console_.commands.BindChoice(Command::kDaylight, [&colours](int index) { colours.DaylightChange(index); });
    console_.startup.Add(Stage::kDaylight,
                         [this] { console_.commands.Choose(Command::kDaylight, console_.settings.daylight); });
    console_.loop.Add(Tick::kColourScheme, [this, &colours] {
        if (console_.requests.ColourSchemeChanged.Take()) colours.ApplyColourTable();
    });
}

void FrameArea::AddLanguage() {
    connect(&console_.language, &Language::Applied, this, [this](const LanguageFile& file) {
        Relabel(console_.form, [&file](const QString& section, const QString& key) { return file.Find(section, key); });
        ShowCopyFromWord(console_.form);
    });
    // Every box of the main window, a numbered error's among them, comes up with the pointer beside its buttons.
    connect(&console_.prompts, &MessageBoxes::Opening, this, [&form = console_.form] { PointAtBox(form); });
    console_.startup.Add(Stage::kLanguage, [this] { console_.language.ApplyStoredChoice(); });
}

void FrameArea::AddSaving() {
    SettingsWriter& writer = console_.settings_writer;
    console_.loop.Add(Second::kSaveSettings, [this, &writer] {
        if (console_.requests.SaveSettingsCountdown.Tick()) writer.SaveSettings();
    });
    console_.switch_off.Add(ExitStep::kSaveSettings, [&writer] { writer.SaveSettings(); });
}

void FrameArea::AddExit() {
    SwitchOff& switch_off = console_.switch_off;
    switch_off.SetBusyCheck([&name_base = console_.services.Libraries()->name_link] {
        const int state = name_base.NameBaseOn() ? name_base.GetActive() : 0;
        return state == 1 || state == 2;
    });
    console_.commands.Bind(Command::kExit,
                           [this, &switch_off] { switch_off.AskToSwitchOff([this] { off_dlg_.show(); }); });
    connect(&off_dlg_, &TOffDlg::ExitChosen, this, [&switch_off] { switch_off.ExitExecute(ExitKind::kToDesktop); });
    // Where the host may not be powered off by the console, a shut down would end only the program.
    off_dlg_.SetShutDownOffered(console_.host.Allowed().power_off);
    connect(&off_dlg_, &TOffDlg::ShutDownChosen, this, [&switch_off] { switch_off.ExitExecute(ExitKind::kPowerOff); });
    connect(&off_dlg_, &TOffDlg::MinimizeChosen, &console_.form, &TForm1::RunInBackground);
}

}  // namespace kestrova
