/*
 * Lays out the log buttons, the replay switch and the screenshots switch for one chosen date, and
 * keeps in step which of them can be used. A press on a log button goes out as `ReportWanted`; the
 * receiver reads the day and hour back through `LogDate` and `LogHour`. What can be pressed
 * depends on files in the program folder, which `dtLogDateChange` looks up when the date changes,
 * at a refresh and once during construction. The replay button depends on `replay_allowed`
 * instead, asked anew at each refresh.
 */
#include "mainwindow/pages/log_page.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

#include "platform/record_appender.h"
#include "userdata/voyage/replay_file.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

// Taken from the year to leave two digits: 2024 gives 24. The "%02d" in the name pads but does not
// cut, so 2100 would give 100 and a longer name.
constexpr int kCenturyBase = 2000;

struct ReportButton {
    LogReport report;
    const char* name;
    const char* caption;
    const char* hint;
};
// The order fixes the place in a grid two wide: entry 3 goes to row 1, column 1. Five entries end
// at row 2, column 0, and the hour list takes the cell beside the last; a sixth entry would land
// on the list.
constexpr ReportButton kReportButtons[] = {
    {LogReport::k20Minutes, "btnLogLog", "20 min.", "Own ship every 20 minutes"},
    {LogReport::kNoon, "btnLogNoon", "Noon", "Noon report: the distance run in each watch"},
    {LogReport::kDetails, "btnLogDetail", "Details", "Own ship and the chart each minute of the hour"},
    {LogReport::kEnc12Hours, "btn12hENC", "12 hr ENC", "The charts used in the last 12 hours"},
    {LogReport::kDeadReckoning, "btnDRfix", "DR fix", "The dead-reckoning log of the date"},
};

}  // namespace

QString DeadReckoningLogName(QDate date) {
    return QString::asprintf("DR%02d%02d%02d.txt", date.year() - kCenturyBase, date.month(), date.day());
}

LogPage::LogPage(Settings& settings, const ProgramFolder& folder, FloatingPanel& screenshots, FloatingPanel& replay,
                 QDate today)
    : SettingsPage("TabLog", "Log", settings), folder_(folder), date_(Named<QDateEdit>("dtLogDate", today)) {
    date_->setToolTip("The date of the logs");
    date_->setDisplayFormat("dd. MMM. yyyy");
    date_->setCalendarPopup(true);
    QStringList hours;
    for (int hour = 0; hour < 24; ++hour) hours << QString::asprintf("%02d:00", hour);
    auto* hour_list = MakeComboBox("cbLogHr", hours, "The hour of the detailed log");

    auto* buttons = new QGridLayout;
    for (int index = 0; const ReportButton& report : kReportButtons) {
        QPushButton* button = MakeButton(report.name, report.caption, report.hint);
        // The report is copied into the handler as `which`, so that each button sends its own
        // value long after the loop variable is gone.
        connect(button, &QPushButton::clicked, this, [this, which = report.report] { Q_EMIT ReportWanted(which); });
        buttons->addWidget(button, index / 2, index % 2);
        ++index;
    }
    buttons->addWidget(hour_list, 2, 1);

    QPushButton* replay_button = WindowButton({"btnReplay", "Replay situation", "Replay a recorded day"}, replay);
    OnRefresh([this, replay_button] {
        // An unset `replay_allowed` counts as permission. It is a public member filled in after
        // construction, so calling it without this test would throw while it is empty.
        const bool allowed = !replay_allowed || replay_allowed();
        replay_button->setEnabled(allowed);
        // A greyed button says why: a day is replayed only while the ship lies still.
        replay_button->setToolTip(allowed ? "Replay a recorded day"
                                          : "Replay a recorded day, once the ship lies still");
    });
    setLayout(Column({
        MakeSection("gbLogFile", "Log text", Column({date_, buttons})),
        MakeSection("gbHistory", "Visual replay", Column({replay_button})),
        WindowButton({"btnScreenshots", "Screenshots"}, screenshots),
        kStretch,
    }));
    connect(date_, &QDateEdit::dateChanged, this, &LogPage::dtLogDateChange);
    // A log written today comes to be while the page is shown.
    OnRefresh([this] { dtLogDateChange(); });
    // Registering a refresher does not run it, so the buttons get their first state here. This
    // must follow `setLayout`: the buttons are found by name among the page's descendants, and the
    // layout is what makes them so.
    dtLogDateChange();
}

QDate LogPage::LogDate() const {
    return date_->date();
}

int LogPage::LogHour() const {
    // The entries run from "00:00" to "23:00" in order, so the index is the hour itself: index 14
    // is 14:00.
    return findChild<QComboBox*>("cbLogHr")->currentIndex();
}

void LogPage::Translate() {
    findChild<QComboBox*>("cbLogHr")->setCurrentIndex(0);
}

void LogPage::dtLogDateChange() {
    const QDate date = LogDate();
    // The first minute of a day makes its file. The page does not wait for the disk: what is being written counts.
    const QString replay = ReplayFilePath(folder_, date);
    const bool replayed = QFileInfo::exists(replay) || BackgroundAppends().IsPending(replay);
    for (const char* name : {"btnLogLog", "btnLogNoon", "btnLogDetail"})
        findChild<QPushButton*>(name)->setEnabled(replayed);
    // This log has a file of its own and may exist for a day without a replay file, or the
    // reverse. The button for the last 12 hours follows neither, as it does not depend on the
    // date.
    findChild<QPushButton*>("btnDRfix")->setEnabled(folder_.Exists("Log/" + DeadReckoningLogName(date)));
}

}  // namespace kestrova
