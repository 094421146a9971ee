/*
 * Takes a latitude and a longitude from two masked fields and steps one button through centring
 * the chart, placing a point and finishing the object. Keys reach eventFilter before the fields
 * do, then FormKeyDown and Type, which let a position be typed with separators and letters, or
 * pasted. Changed text leads back to Step::kTyped, so what is placed is the position last centred
 * on. FormShow fills both fields from the chart's centre and returns to Step::kIdle; the centring,
 * placing and finishing themselves are left to the receivers of the signals.
 */
#include "dialogs/routes/position_dlg.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/language/language_file.h"
#include "userdata/routes/position_text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/keypad.h"
#include "widgets/theme/glyph.h"
#include "widgets/windows/video_return_keys.h"

namespace kestrova {
namespace {

/// In the order of the steps. Until a position is typed the button has no step to take, and says nothing.
constexpr std::array kStepCaptions{"", "Chart centre", "Save", "Close"};
/// Where the language file keeps each step's caption: that of the same action in another window.
struct CaptionKey {
    const char* section;
    const char* key;
};
// The first entry stays empty because Translate starts at step 1.
constexpr std::array<CaptionKey, 4> kCaptionKeys{{{}, {"SarDlg", "7"}, {"ArpaDlg", "4"}, {"TideDlg", "7"}}};
constexpr int kFieldWidth = 230;
/// What an operator types between degrees, minutes and seconds.
constexpr QStringView kSeparators = u" °'\",";

// The masks show a place not yet filled as an underscore, so digits and underscores together make
// up a group.
bool IsPlace(QChar c) {
    return c.isDigit() || c == u'_';
}

void SetHemisphere(QLineEdit& field, QChar letter) {
    field.setCursorPosition(static_cast<int>(field.displayText().size()) - 1);
    field.insert(letter);
    field.setCursorPosition(static_cast<int>(field.displayText().size()));
}

// N becomes S, and S or a blank becomes N; the cursor returns to where the operator was typing.
void TypeOtherHemisphere(QLineEdit& field, const QString& letters) {
    const int cursor = field.cursorPosition();
    SetHemisphere(field, field.displayText().back() == letters[0] ? letters[1] : letters[0]);
    field.setCursorPosition(cursor);
}

/// Ends the group of figures that the cursor is in, as a separator typed after "37" or "31.0" means: whole degrees,
/// minutes and seconds are read as typed so far ("7" is 07), and the decimals not typed are 0. Then the cursor
/// stands at the next group, or before the hemisphere letter.
void EndGroup(QLineEdit& field, QChar separator) {
    // With the cursor after the 7 in " 75°31.000' N", start is 1 and end is 3: "7" becomes "07"
    // and the cursor moves on to the minutes. After "31.0" the decimals become "000" and the
    // cursor stops before the letter.
    QString text = field.displayText();
    const qsizetype size = text.size();
    qsizetype cursor = field.cursorPosition();
    if (cursor >= size - 1) return;
    qsizetype start = cursor;
    while (start > 0 && IsPlace(text[start - 1])) --start;
    qsizetype end = cursor;
    while (end < size && IsPlace(text[end])) ++end;
    const bool decimals = start > 0 && text[start - 1] == u'.';
    // A point belongs after whole minutes only.
    if (separator == u'.' && (end >= size || text[end] != u'.')) return;
    if (cursor > start && cursor < end) {
        const QString typed = text.mid(start, cursor - start);
        const QString filled =
            decimals ? typed.leftJustified(end - start, u'0') : typed.rightJustified(end - start, u'0');
        text.replace(start, end - start, filled);
        field.setText(text);
    } else if (cursor == start && (start == 0 || !IsPlace(text[start - 1])) && end > start) {
        // Nothing typed in this group yet: the separator closes the one before it, which the field left already.
        return field.setCursorPosition(static_cast<int>(cursor));
    }
    // Skips the signs between groups; after the last group this stops at the hemisphere letter.
    qsizetype next = end;
    while (next < size - 1 && !IsPlace(text[next])) ++next;
    field.setCursorPosition(static_cast<int>(next < size - 1 ? next : size - 1));
}

/// Every place from the cursor to the hemisphere letter.
void ZeroRest(QLineEdit& field) {
    // Digits count as places too, so figures left from the chart's centre are cleared along with
    // the blanks.
    QString text = field.displayText();
    const int cursor = field.cursorPosition();
    for (qsizetype place = cursor; place < text.size() - 1; ++place) {
        if (IsPlace(text[place])) text[place] = u'0';
    }
    field.setText(text);
    field.setCursorPosition(cursor);
}

}  // namespace

TPositionDlg::TPositionDlg(PanelHost& host, const RouteWindowContext& context)
    : FloatingWindow(host, "PositionDlg", "Enter position"),
      context_(context),
      latitude_(Named<QLineEdit>("edLat")),
      longitude_(Named<QLineEdit>("edLon")),
      step_button_(MakeButton("OKBtn", {})),
      seconds_(MakeToggle("SecBtn", {}, "Minutes with decimals, or minutes and seconds")),
      video_return_(new VideoReturnKeys(*this)) {
    std::ranges::copy(kStepCaptions, captions_.begin());
    keypad_ = new Keypad("iKeyBoard1", KeypadLayout::kPosition);
    keyboard_ = MakeGlyphButton("btnKbd", "expand", "Keyboard");
    for (QLineEdit* field : {latitude_, longitude_}) {
        field->setFont(FontOf(TextStyle::kValue));
        field->setAlignment(Qt::AlignRight);
        field->setFixedWidth(kFieldWidth);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, &TPositionDlg::edLatChange);
    }
    // Clicking these must not take the focus from the field being typed in.
    for (QWidget* button : std::initializer_list<QWidget*>{keyboard_, seconds_}) button->setFocusPolicy(Qt::NoFocus);
    QHBoxLayout* buttons = Row({keyboard_, seconds_, step_button_});
    buttons->setStretch(2, 1);
    Body()->addLayout(
        Column({Form({{MakeCaption("txLat", "Lat"), latitude_}, {MakeCaption("txLon", "Lon"), longitude_}}), buttons,
                keypad_}));
    keypad_->hide();
    SetDefaultButton(step_button_);
    step_button_->setToolTip("Type a position, then centre the chart on it");

    connect(keyboard_, &QToolButton::clicked, this, &TPositionDlg::btnKbdClick);
    connect(step_button_, &QPushButton::clicked, this, &TPositionDlg::OKBtnClick);
    connect(seconds_, &QPushButton::clicked, this, &TPositionDlg::SecBtnClick);
    connect(this, &FloatingPanel::Shown, this, &TPositionDlg::FormShow);
    connect(this, &FloatingPanel::Hidden, this, &TPositionDlg::FormHide);
    // Sets the masks and fills the fields for the first time; it needs the widgets above to exist.
    SecBtnClick();
}

void TPositionDlg::SecBtnClick() {
    const bool seconds = seconds_->isChecked();
    const QString minutes_mask = seconds ? "°99'99\" >a;_" : "°99.999' >a;_";
    seconds_->setText(seconds ? "°  '  \"" : "° ' /100");
    // The leading blank gives the latitude as many characters as the longitude, which has a third
    // degree figure. It is a fixed character, so typing starts at position 1.
    latitude_->setInputMask(" 99" + minutes_mask);
    longitude_->setInputMask("999" + minutes_mask);
    // Text in the former shape no longer fits the mask, so both fields start again from the
    // chart's centre and typed figures are dropped.
    FormShow();
}

void TPositionDlg::btnKbdClick() {
    keypad_->setVisible(keypad_->isHidden());
    keyboard_->setIcon(Glyph(keypad_->isHidden() ? "expand" : "collapse"));
    layout()->activate();
    adjustSize();
}

void TPositionDlg::edLatChange() {
    SetStep(Step::kTyped);
}

// The picked position lasts only as long as the window shows, and the chart must be redrawn
// without it.
void TPositionDlg::FormHide() {
    context_.interaction.PickedPosition.reset();
    context_.requests.RedrawPending.Set();
    window()->setFocus();
}

void TPositionDlg::FormShow() {
    const bool seconds = seconds_->isChecked();
    const MinutePoint centre = ToMinutePoint(context_.view.ViewGeoRect.Centre());
    latitude_->setText(CompactCoordinate(centre.lat, Axis::kLatitude, seconds));
    longitude_->setText(CompactCoordinate(centre.lon, Axis::kLongitude, seconds));
    latitude_->setFocus();
    latitude_->setCursorPosition(1);
    longitude_->setCursorPosition(0);
    SetStep(Step::kIdle);
}

void TPositionDlg::SetVideoReturn(std::function<bool()> switch_back) {
    video_return_->SetSwitchBack(std::move(switch_back));
}

void TPositionDlg::Translate(const LanguageFile& file) {
    for (std::size_t step = 1; step < captions_.size(); ++step)
        captions_[step] = file.Text(kCaptionKeys[step].section, kCaptionKeys[step].key, kStepCaptions[step]);
    step_button_->setText(captions_[static_cast<std::size_t>(step_)]);
}

void TPositionDlg::btnPositionClick() {
    setVisible(isHidden());
}

void TPositionDlg::TakeFocus() {
    // focusWidget() remembers the child that last had the focus, even while another window is
    // active; before that there is none, and the latitude is taken.
    QWidget* field = focusWidget();
    (field ? field : latitude_)->setFocus();
}

void TPositionDlg::SetStep(Step step) {
    step_ = step;
    step_button_->setText(captions_[static_cast<std::size_t>(step)]);
    step_button_->setEnabled(step != Step::kIdle);
}

// Tells whether centring is to be followed by placing. A route being edited counts only with a
// moved point after the first.
bool TPositionDlg::IsPlacing() const {
    const InteractionState& interaction = context_.interaction;
    const RouteMode route = context_.Route().EditMode;
    return interaction.SymbolDrawNew || (interaction.SymbolMove && interaction.PickedSymbolId != 0) ||
           interaction.LineAction != LineEditMode::kNone || route == RouteMode::kDrawing ||
           (route == RouteMode::kEditing && interaction.MovedPointIndex > 0);
}

// Each press takes one step, and the step is set before the place and finish signals go out, so
// that a receiver which closes or refills the window has the last word. With nothing being placed
// the step stays at Step::kTyped, and another press centres again.
void TPositionDlg::OKBtnClick() {
    if (step_ == Step::kPlaced) {
        SetStep(Step::kIdle);
        Q_EMIT FinishWanted();
    } else if (step_ == Step::kCentred) {
        SetStep(Step::kPlaced);
        Q_EMIT PlaceWanted(position_);
    } else if (step_ == Step::kTyped) {
        const auto latitude = ParseCoordinate(latitude_->displayText(), Axis::kLatitude);
        const auto longitude = ParseCoordinate(longitude_->displayText(), Axis::kLongitude);
        if (!latitude || !longitude) {
            return context_.prompts.Tell(PromptIcon::Warning, "Warning !", "There is no such position.");
        }
        position_ = ToGeoPoint(MinutePoint{.lon = *longitude, .lat = *latitude});
        context_.interaction.PickedPosition = position_;
        Q_EMIT CentreWanted(position_);
        if (IsPlacing()) SetStep(Step::kCentred);
    }
}

bool TPositionDlg::Type(QLineEdit& field, QChar typed) {
    const QString letters = &field == latitude_ ? "NS" : "EW";
    const QString before = field.displayText();
    const bool group_ended = std::exchange(group_ended_, false);
    if (typed.isLetter()) {
        // A latitude has no east, a longitude no north: the wrong letter would turn 19 W into 19 E.
        if (!letters.contains(typed.toUpper())) return true;
        // After "20 2 " the letter says that the figures not typed are 0: 20°02.000'.
        if (group_ended) ZeroRest(field);
        SetHemisphere(field, typed.toUpper());
    } else if (typed == u'.' || kSeparators.contains(typed)) {
        EndGroup(field, typed);
        group_ended_ = true;
    } else if (typed.isDigit()) {
        field.insert(typed);
    } else {
        return false;
    }
    // A separator that only moves the cursor leaves the step alone.
    if (field.displayText() != before) SetStep(Step::kTyped);
    return true;
}

bool TPositionDlg::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || event->type() != QEvent::KeyPress) return FloatingWindow::eventFilter(watched, event);
    return FormKeyDown(*field, static_cast<QKeyEvent*>(event));
}

bool TPositionDlg::FormKeyDown(QLineEdit& typed_into, const QKeyEvent* key) {
    QLineEdit* field = &typed_into;
    QLineEdit* other = field == latitude_ ? longitude_ : latitude_;
    // Traced from the latitude's first figure: "37" moves the cursor to the minutes, where the
    // blank leaves it; "31" moves it to the decimals, where the point leaves it; "0" and a blank
    // make "000"; N goes in last, giving 37°31.000' N.
    if (key->matches(QKeySequence::Paste)) {
        // A position copied from elsewhere, "37 31.0 N", is typed as the operator would type it.
        for (const QChar c : QApplication::clipboard()->text().trimmed()) Type(*field, c);
        return true;
    }
    const QString text = key->text();
    // Digits are left to the field, whose textEdited signal sets the step. Keys with Control or
    // Alt pass by, so shortcuts still work.
    if (text.size() == 1 && !text[0].isDigit() && (key->modifiers() & ~Qt::ShiftModifier) == 0 && Type(*field, text[0]))
        return true;
    // A key that gets here, a digit included, ends the wait for a letter after a separator, so a
    // letter after further digits does not zero the rest.
    group_ended_ = false;
    switch (key->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Insert: btnPositionClick(); return true;
        case Qt::Key_Up: TypeOtherHemisphere(*field, field == latitude_ ? "NS" : "EW"); return true;
        case Qt::Key_Tab:
            other->setFocus();
            other->setCursorPosition(other == latitude_ ? 1 : 0);
            return true;
        default: return false;
    }
}

}  // namespace kestrova
