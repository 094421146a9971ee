/*
 * Takes the older objects out of an import report, asks about them one at a time, then hands the
 * finished report on. Settle queues them in waiting_, and AskNext either shows the front one
 * through FormShow or ends the run. The four buttons lead to Answer, which settles objects from
 * the front of the queue and calls AskNext again.
 */
#include "dialogs/routes/dlg_copy.h"

#include "core/settings/settings.h"
#include "core/time/ship_time.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

const char* KindWord(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::kTrack: return "track ";
        case ObjectKind::kRoute: return "route ";
        case ObjectKind::kLine: return "line ";
        case ObjectKind::kSymbol: return "symbol ";
        case ObjectKind::kZone:
        case ObjectKind::kField: return "area ";
        default: return "object ";
    }
}

}  // namespace

TDlgCopy::TDlgCopy(PanelHost& host, const UserDatabase& database, ExchangeImporter& importer, const Settings& settings)
    : FloatingWindow(host, "DlgCopy", "Replace"),
      database_(database),
      importer_(importer),
      settings_(settings),
      name_(MakeLabel("Text", {}, TextStyle::kStrong)),
      dated_(MakeLabel("TxtDated")),
      older_(MakeLabel("TxtOlder")) {
    const auto answer = [this](const char* name, const char* caption, void (TDlgCopy::*clicked)()) {
        QPushButton* button = MakeButton(name, caption);
        connect(button, &QPushButton::clicked, this, clicked);
        return button;
    };
    // AskNext is what calls done_, so closing the window by other means would leave the import
    // without its final report.
    SetClosable(false);
    Body()->addLayout(Column({
        Form({{name_}, {MakeCaption("Label2", "dated"), dated_}, {MakeCaption("Label3", "with older"), older_}}),
        ButtonRow({answer("btnYes", "Yes", &TDlgCopy::btnYesClick),
                   answer("btnYesAll", "Yes to all", &TDlgCopy::btnYesAllClick),
                   answer("btnNo", "No", &TDlgCopy::btnNoClick),
                   answer("btnNoAll", "No to all", &TDlgCopy::btnNoAllClick)}),
    }));
}

void TDlgCopy::Settle(ImportReport report, Done done) {
    report_ = std::move(report);
    waiting_ = std::exchange(report_.older, {});
    done_ = std::move(done);
    AskNext();
}

void TDlgCopy::AskNext() {
    // With nothing to ask, Settle comes straight here and done_ is called without the window
    // appearing. done_ must hold a function, as calling an empty std::function throws.
    if (waiting_.empty()) {
        hide();
        return std::exchange(done_, {})(report_);
    }
    FormShow();
}

void TDlgCopy::FormShow() {
    const UserObjectRecord& incoming = waiting_.front().record;
    // If no stored object is found, the incoming one stands in, and both dates shown are then its
    // own.
    const UserObjectRecord stored = database_.ObjectStartingAt(incoming.kind, incoming.start).value_or(incoming);
    const auto date = [this](std::int64_t time) {
        return ToZoneTime(time, settings_.time_zone).toString("dd/MM-yy HH:mm");
    };
    setWindowTitle(QString("Replace ") + KindWord(stored.kind) + QString::number(stored.id));
    name_->setText(stored.name);
    dated_->setText(date(stored.time));
    older_->setText(date(incoming.time));
    // From one question to the next the window stays up and only its texts change.
    if (isHidden()) ShowModal();
}

void TDlgCopy::btnYesClick() {
    Answer(true, false);
}

void TDlgCopy::btnYesAllClick() {
    Answer(true, true);
}

void TDlgCopy::btnNoClick() {
    Answer(false, false);
}

void TDlgCopy::btnNoAllClick() {
    Answer(false, true);
}

void TDlgCopy::Answer(bool replace, bool for_all) {
    // Needs at least one waiting object. With three waiting, "No" settles one and leaves two,
    // while "No to all" settles all three.
    const auto end = for_all ? waiting_.end() : waiting_.begin() + 1;
    for (auto object = waiting_.begin(); object != end; ++object) importer_.Resolve(*object, replace, report_);
    waiting_.erase(waiting_.begin(), end);
    AskNext();
}

}  // namespace kestrova
