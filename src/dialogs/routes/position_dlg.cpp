#include "dialogs/routes/position_dlg.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "userdata/routes/position_text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/keypad.h"
#include "widgets/theme/glyph.h"

namespace kestrova {
namespace {

/// In the order of the steps.
constexpr std::array kStepCaptions{"", "Chart centre", "Save", "Close"};
constexpr int kFieldWidth = 230;

void TypeOtherHemisphere(QLineEdit& field, const QString& letters) {
    const int cursor = field.cursorPosition();
    const QString text = field.displayText();
    field.setCursorPosition(static_cast<int>(text.size()) - 1);
    field.insert(text.back() == letters[0] ? letters[1] : letters[0]);
    field.setCursorPosition(cursor);
}

}  // namespace

TPositionDlg::TPositionDlg(PanelHost& host, const RouteWindowContext& context)
    : FloatingWindow(host, "PositionDlg", "Enter position"),
      context_(context),
      latitude_(Named<QLineEdit>("edLat")),
      longitude_(Named<QLineEdit>("edLon")),
      step_button_(MakeButton("OKBtn", {})),
      seconds_(MakeToggle("SecBtn", {}, "Minutes with decimals, or minutes and seconds")) {
    auto* keypad = new Keypad("iKeyBoard1", KeypadLayout::kPosition);
    QToolButton* keyboard = MakeGlyphButton("btnKbd", "expand", "Keyboard");
    for (QLineEdit* field : {latitude_, longitude_}) {
        field->setFont(FontOf(TextStyle::kValue));
        field->setAlignment(Qt::AlignRight);
        field->setFixedWidth(kFieldWidth);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, [this] { SetStep(Step::kTyped); });
    }
    for (QWidget* button : std::initializer_list<QWidget*>{keyboard, seconds_}) button->setFocusPolicy(Qt::NoFocus);
    QHBoxLayout* buttons = Row({keyboard, seconds_, step_button_});
    buttons->setStretch(2, 1);
    Body()->addLayout(
        Column({Form({{MakeCaption("txLat", "Lat"), latitude_}, {MakeCaption("txLon", "Lon"), longitude_}}), buttons,
                keypad}));
    keypad->hide();
    SetDefaultButton(step_button_);
    step_button_->setToolTip("Type a position, then centre the chart on it");

    connect(keyboard, &QToolButton::clicked, this, [this, keypad, keyboard] {
        keypad->setVisible(keypad->isHidden());
        keyboard->setIcon(Glyph(keypad->isHidden() ? "expand" : "collapse"));
        layout()->activate();
        adjustSize();
    });
    connect(step_button_, &QPushButton::clicked, this, &TPositionDlg::TakeStep);
    connect(seconds_, &QPushButton::clicked, this, &TPositionDlg::Fill);
    connect(this, &FloatingPanel::Shown, this, &TPositionDlg::Fill);
    connect(this, &FloatingPanel::Hidden, this, [this] {
        context_.interaction.PickedPosition.reset();
        context_.requests.RedrawPending.Set();
        window()->setFocus();
    });
}

void TPositionDlg::Fill() {
    const bool seconds = seconds_->isChecked();
    const QString minutes_mask = seconds ? "°99'99\" >a;_" : "°99.999' >a;_";
    const MinutePoint centre = ToMinutePoint(context_.view.ViewGeoRect.Centre());
    seconds_->setText(seconds ? "°  '  \"" : "° ' /100");
    latitude_->setInputMask(" 99" + minutes_mask);
    longitude_->setInputMask("999" + minutes_mask);
    latitude_->setText(CompactCoordinate(centre.lat, Axis::kLatitude, seconds));
    longitude_->setText(CompactCoordinate(centre.lon, Axis::kLongitude, seconds));
    latitude_->setFocus();
    latitude_->setCursorPosition(1);
    longitude_->setCursorPosition(0);
    SetStep(Step::kIdle);
}

void TPositionDlg::TakeFocus() {
    QWidget* field = focusWidget();
    (field ? field : latitude_)->setFocus();
}

void TPositionDlg::SetStep(Step step) {
    step_ = step;
    step_button_->setText(kStepCaptions[static_cast<int>(step)]);
    // Until a position is typed the button has no step to take, and should not look as if it had.
    step_button_->setEnabled(step != Step::kIdle);
}

bool TPositionDlg::IsPlacing() const {
    const InteractionState& interaction = context_.interaction;
    const RouteMode route = context_.Route().RouteState;
    return interaction.SymbolPlaceMode || (interaction.SymbolMoveMode && interaction.PickedSymbolId != 0) ||
           interaction.LineEditKind != LineEditMode::kNone || route == RouteMode::kDrawing ||
           (route == RouteMode::kEditing && interaction.MovedPointIndex > 0);
}

void TPositionDlg::TakeStep() {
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

bool TPositionDlg::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || event->type() != QEvent::KeyPress) return FloatingWindow::eventFilter(watched, event);
    QLineEdit* other = field == latitude_ ? longitude_ : latitude_;
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Insert: hide(); return true;
        case Qt::Key_Up: TypeOtherHemisphere(*field, field == latitude_ ? "NS" : "EW"); return true;
        case Qt::Key_Tab:
            other->setFocus();
            other->setCursorPosition(other == latitude_ ? 1 : 0);
            return true;
        default: return false;
    }
}

}  // namespace kestrova
