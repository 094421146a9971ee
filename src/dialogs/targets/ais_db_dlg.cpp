#include "dialogs/targets/ais_db_dlg.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include "core/settings/settings.h"
#include "core/time/ship_time.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

using Direction = AisStaticStore::Direction;

constexpr const char* kFieldNames[] = {"edName", "edMmsi", "edImo", "edCall"};
constexpr int kFieldWidth = 260;

}  // namespace

TAisDbDlg::TAisDbDlg(PanelHost& host, const AisStaticStore& store, const Settings& settings)
    : FloatingWindow(host, "AisDbDlg", "Ais data"),
      store_(store),
      settings_(settings),
      last_heard_(MakeLabel("txLastHeard")) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        QLineEdit* field = fields_[i] = Named<QLineEdit>(kFieldNames[i]);
        field->setMinimumWidth(kFieldWidth);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            typed_ = true;
            const int cursor = field->cursorPosition();
            field->setText(text.toUpper());
            field->setCursorPosition(cursor);
        });
    }
    Field(AisKey::kName)->setToolTip("Target info text");
    QPushButton* previous = MakeButton("udSeekDown", "Previous", "Down arrow");
    QPushButton* next = MakeButton("udSeekUp", "Next", "Up arrow");
    for (QPushButton* button : {previous, next}) button->setFocusPolicy(Qt::NoFocus);
    Body()->addLayout(Column({
        Form({{MakeCaption("txName", "Name"), Field(AisKey::kName)},
              {MakeCaption("txMmsi", "MMSI"), Field(AisKey::kMmsi)},
              {MakeCaption("txImo", "IMO"), Field(AisKey::kImo)},
              {MakeCaption("txCall", "CALL:"), Field(AisKey::kCallSign)},
              {MakeCaption("txHeard", "Last heard"), last_heard_}}),
        ButtonRow({previous, next}),
    }));

    connect(previous, &QPushButton::clicked, this, [this] { Seek(Direction::kDown); });
    connect(next, &QPushButton::clicked, this, [this] { Seek(Direction::kUp); });
    connect(this, &FloatingPanel::Shown, this, &TAisDbDlg::Reset);
}

void TAisDbDlg::Reset() {
    move(x(), Host().ChartArea().bottom() + 1 - height());
    record_.reset();
    typed_ = false;
    for (QLineEdit* field : fields_) field->clear();
    last_heard_->clear();
    HighlightKeyField(AisKey::kName);
}

bool TAisDbDlg::eventFilter(QObject* watched, QEvent* event) {
    const auto field = std::ranges::find(fields_, watched);
    if (field == fields_.end()) return FloatingWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) HighlightKeyField(static_cast<AisKey>(field - fields_.begin()));
    return event->type() == QEvent::KeyPress && TakeKey(static_cast<QKeyEvent*>(event)->key());
}

bool TAisDbDlg::TakeKey(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Return:
        case Qt::Key_Enter: Seek(Direction::kUp); return true;
        case Qt::Key_Down: Seek(Direction::kDown); return true;
        case Qt::Key_Right: StepKeyField(1); return true;
        case Qt::Key_Left: StepKeyField(-1); return true;
        default: return false;
    }
}

void TAisDbDlg::HighlightKeyField(AisKey key) {
    ResetColours(Field(key_));
    key_ = key;
    SetNoticeColours(Field(key), NoticeColour::kPanel);
    Field(key)->setFocus();
}

void TAisDbDlg::StepKeyField(int step) {
    const int count = static_cast<int>(fields_.size());
    HighlightKeyField(static_cast<AisKey>((static_cast<int>(key_) + step + count) % count));
}

void TAisDbDlg::Seek(Direction direction) {
    const auto found = std::exchange(typed_, false)
                           ? store_.Seek(key_, Field(key_)->text(), direction)
                           : store_.Step(LeadingInt(Field(AisKey::kMmsi)->text()), key_, direction);
    if (found) record_ = found;
    if (record_) ShowRecord();
}

void TAisDbDlg::ShowRecord() {
    const AisStaticData& data = record_->data;
    Field(AisKey::kName)->setText(data.ship_name);
    Field(AisKey::kMmsi)->setText(QString::number(data.linked_mmsi));
    Field(AisKey::kImo)->setText(Format("%09d", data.imo));
    Field(AisKey::kCallSign)->setText(data.call_sign);
    // So that typing starts a new search.
    Field(key_)->selectAll();
    last_heard_->setText(
        QLocale::c().toString(ToZoneTime(record_->time, settings_.time_zone), u"dddd d MMMM yyyy  HH:mm"));
}

}  // namespace kestrova
