/*
 * Searches the store of ships heard by AIS and offers a replay of the moment when the one found
 * was last heard. Key presses from the boxes and buttons come through the event filter, those of
 * the window itself through keyPressEvent, and both end in FormKeyDown. A search goes through
 * udSeekChangingEx, which keeps its hit in record_; ShowRecord then fills the boxes and sets
 * last_heard_, which btnShowClick passes to the replay link. key_ names the box that sets the
 * search order, and typed_ decides between a new search and a step onward.
 */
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

// The position of a name here is the AisKey value of its box, so both orders must change together.
constexpr const char* kFieldNames[] = {"edName", "edMmsi", "edImo", "edCall"};
constexpr int kFieldWidth = 260;

// The computer's long date and short time, two blanks apart.
QString LastHeardText(const QDateTime& moment) {
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::LongFormat) + "  " +
           locale.toString(moment.time(), QLocale::ShortFormat);
}

}  // namespace

TAisDbDlg::TAisDbDlg(PanelHost& host, const AisStaticStore& store, const Settings& settings)
    : FloatingWindow(host, "AisDbDlg", "Ais data"),
      store_(store),
      settings_(settings),
      show_(MakeButton("btnShow", "", "Replay the situation when the ship was last heard")) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        QLineEdit* field = fields_[i] = Named<QLineEdit>(kFieldNames[i]);
        field->setMinimumWidth(kFieldWidth);
        // The arrows and Enter do the work here, so Tab does not wander between the boxes.
        field->setFocusPolicy(Qt::ClickFocus);
        field->installEventFilter(this);
        // textEdited comes only from the operator's typing, not from setText, so filling the boxes
        // by program leaves typed_ alone. setText moves the cursor to the end, hence the saved
        // position; without it, typing in mid-word would jump.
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
    for (QPushButton* button : {previous, next, show_}) {
        // A click on a button leaves the focus in the search box, so the arrow keys go on from
        // there.
        button->setFocusPolicy(Qt::NoFocus);
        button->installEventFilter(this);
    }
    Body()->addLayout(Column({
        Form({{MakeCaption("txName", "Name"), Field(AisKey::kName)},
              {MakeCaption("txMmsi", "MMSI"), Field(AisKey::kMmsi)},
              {MakeCaption("txImo", "IMO"), Field(AisKey::kImo)},
              {MakeCaption("txCall", "CALL:"), Field(AisKey::kCallSign)},
              {MakeCaption("txHeard", "Last heard"), show_}}),
        ButtonRow({previous, next}),
    }));

    connect(previous, &QPushButton::clicked, this, [this] { udSeekChangingEx(Direction::kDown); });
    connect(next, &QPushButton::clicked, this, [this] { udSeekChangingEx(Direction::kUp); });
    connect(show_, &QPushButton::clicked, this, &TAisDbDlg::btnShowClick);
    connect(this, &FloatingPanel::Shown, this, &TAisDbDlg::FormShow);
}

void TAisDbDlg::FormShow() {
    // QRect::bottom() is the last row inside the area, so 1 is added to sit flush: with a bottom
    // of 799 and a height of 300 the window starts at 500.
    move(x(), Host().ChartArea().bottom() + 1 - height());
    record_.reset();
    last_heard_.reset();
    typed_ = false;
    for (QLineEdit* field : fields_) field->clear();
    show_->setText({});
    HighlightKeyField(AisKey::kName);
}

bool TAisDbDlg::eventFilter(QObject* watched, QEvent* event) {
    // A used key stops here, so Left and Right change the box instead of moving the cursor within
    // it.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)->key())) return true;
    const auto field = std::ranges::find(fields_, watched);
    // A box clicked with the mouse becomes the search key just as one reached by the arrows does.
    if (field != fields_.end() && event->type() == QEvent::FocusIn)
        HighlightKeyField(static_cast<AisKey>(field - fields_.begin()));
    return FloatingWindow::eventFilter(watched, event);
}

void TAisDbDlg::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event->key())) FloatingWindow::keyPressEvent(event);
}

bool TAisDbDlg::FormKeyDown(int key) {
    links_.operator_active();
    // The activity is reported before this check, so a key that is used up here still counts as
    // one.
    if (links_.video_return()) return true;
    switch (key) {
        case Qt::Key_Up: udSeekChangingEx(Direction::kUp); return true;
        case Qt::Key_Down: udSeekChangingEx(Direction::kDown); return true;
        case Qt::Key_Right: StepKeyField(1); return true;
        case Qt::Key_Left: StepKeyField(-1); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter searches while no ship is shown, and asks for the replay once there is an
            // MMSI.
            Field(AisKey::kMmsi)->text().isEmpty() ? udSeekChangingEx(Direction::kUp) : btnShowClick();
            return true;
        default: return false;
    }
}

void TAisDbDlg::btnShowClick() {
    // Without a ship shown there is no moment to replay.
    if (Field(AisKey::kMmsi)->text().isEmpty() || !last_heard_) return;
    // A refused replay keeps the window open with its ship.
    if (links_.replay(*last_heard_)) hide();
}

void TAisDbDlg::HighlightKeyField(AisKey key) {
    // The old box loses its colours before key_ changes, as afterwards nothing tells which one was
    // marked.
    ResetColours(Field(key_));
    key_ = key;
    SetNoticeColours(Field(key), NoticeColour::kPanel);
    Field(key)->setFocus();
}

// From the focused box, in the cycle name, MMSI, IMO, call sign. Without a focused box Right goes to the name and
// Left stays.
void TAisDbDlg::StepKeyField(int step) {
    const auto focused = std::ranges::find(fields_, focusWidget());
    const int count = static_cast<int>(fields_.size());
    if (focused == fields_.end() && step < 0) return;
    const int from = focused == fields_.end() ? -1 : static_cast<int>(focused - fields_.begin());
    // Adding count keeps the remainder from going negative: Left from the name gives (0 - 1 + 4) %
    // 4 = 3, the call sign, and Right from there gives 0 again. Right without a focused box starts
    // from -1 and also gives 0.
    HighlightKeyField(static_cast<AisKey>((from + step + count) % count));
}

void TAisDbDlg::udSeekChangingEx(Direction direction) {
    // Clears typed_ while reading it, so the next press steps on from the hit instead of repeating
    // the search.
    const auto found = std::exchange(typed_, false)
                           ? store_.Seek(key_, Field(key_)->text(), direction)
                           : store_.Step(LeadingInt(Field(AisKey::kMmsi)->text()), key_, direction);
    // A search without a hit keeps the former ship, and showing her again replaces the text just
    // typed. Before any hit the typed text stays.
    if (found) record_ = found;
    if (record_) ShowRecord();
}

void TAisDbDlg::ShowRecord() {
    const AisStaticData& data = record_->data;
    Field(AisKey::kName)->setText(data.ship_name);
    Field(AisKey::kMmsi)->setText(QString::number(data.linked_mmsi));
    // Filled with zeros to nine digits: 1234567 shows as 001234567.
    Field(AisKey::kImo)->setText(Format("%09d", data.imo));
    Field(AisKey::kCallSign)->setText(data.call_sign);
    // So that typing starts a new search.
    Field(key_)->selectAll();
    // The caption and the replay use this same zone time.
    last_heard_ = ToZoneTime(record_->time, settings_.time_zone);
    show_->setText(LastHeardText(*last_heard_));
    links_.searched(data.linked_mmsi);
}

}  // namespace kestrova
