/*
 * Shows one target of the shared target table and carries the operator's actions back to it, to
 * the slots, the alerts and the transponder link. ShowTarget puts the selection into the table,
 * and Update then redraws the controls and picks a page from a copy of the selected record. Most
 * button handlers change the record or a flag and end in Update. While the voyage data is being
 * edited, Update and the three methods that open a target, a message or an alarm return early, so
 * the input is not disturbed. Hiding leads to FormHide, which ends the editing and frees a lost
 * target.
 */
#include "dialogs/targets/arpa_dlg.h"

#include <QEvent>

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/time/ship_time.h"
#include "dialogs/targets/message_page.h"
#include "dialogs/targets/target_panels.h"
#include "dialogs/targets/voyage_page.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/text.h"
#include "targets/association/target_connector.h"
#include "targets/display/target_texts.h"
#include "targets/station_archive.h"
#include "targets/target_slots.h"
#include "widgets/controls/keypad.h"

namespace kestrova {
namespace {

constexpr int kWidth = 350;
constexpr int kSwatchSize = 18;
/// In the order of TargetColour.
constexpr const char* kColourButtons[] = {"pnRed", "pnBlue", "pnGreen", "pnYellow", "pnMagenta", "pnBlack"};

bool TakesMessages(const Arpa_typ& target) {
    return target.kind == TargetKind::kAisVessel || target.kind == TargetKind::kOwnShip;
}

// Either mark is enough: the navigation status or the position device code in the static data.
bool HasReadings(const Arpa_typ& target) {
    return target.kind == TargetKind::kAisStation &&
           (target.nav_status == ais_status::kMetHydro || target.static_block.epfd == AisStaticData::kEpfdMetHydro);
}

/// A short call sign is set in by two spaces, so that call signs line up.
QString CallSignText(const Arpa_typ& target) {
    // A call sign of four characters gets two spaces in front, one of six stays as it is. An empty
    // one becomes two spaces, so Update does not count the caption as empty and keeps it visible.
    constexpr int kFullCallSign = 6;
    const QString& call_sign = target.static_block.call_sign;
    return call_sign.size() < kFullCallSign ? "  " + call_sign : call_sign;
}

// Asks isHidden and not isVisible, because ShowTarget runs Update before show(), when no child of
// the window is visible yet. A toggle that is hidden for this kind of target may still be checked,
// and then it does not count.
bool IsDown(const QAbstractButton* button) {
    return !button->isHidden() && button->isChecked();
}

}  // namespace

TArpaDlg::TArpaDlg(PanelHost& host, const TargetWindowContext& context)
    : FloatingWindow(host, "ArpaDlg", "Target"),
      context_(context),
      table_(context.table),
      data_(new TargetDataPanel),
      ais_page_(new AisInfoPage),
      radar_page_(new RadarInfoPage),
      weather_page_(new MetHydroPage),
      message_page_(new MessagePage),
      voyage_page_(new VoyagePage),
      keyboard_(new Keypad("iKeyBoard1", KeypadLayout::kCapitals)) {
    SetClosable(false);
    name_->setToolTip("Target info text");
    // A typed name keeps to 31 characters and its terminator.
    name_->setMaxLength(kTargetNameLength - 1);
    name_->setFont(FontOf(TextStyle::kStrong));
    // Only a click puts the focus here. Update does not write the name while the field has the
    // focus, so focus gained by tabbing would stop it from being refreshed.
    name_->setFocusPolicy(Qt::ClickFocus);
    track_->setLayout(MakeTrackRow());
    track_->layout()->setContentsMargins({});
    // Holds the width when pages come and go; the margins on both sides are part of the 350.
    Body()->addStrut(kWidth - 2 * kMargin);
    Body()->addLayout(Column({Row({id_caption_, id_, name_}), data_, MakeRule(), track_,
                              Row({change_, associated_, message_, next_page_, info_, close_}), ais_page_, radar_page_,
                              weather_page_, message_page_, voyage_page_, keyboard_}));
    // Needs the buttons that MakeTrackRow has put into colours_.
    SetColours();
    ConnectControls();
    ConnectPages();
}

QLayout* TArpaDlg::MakeTrackRow() {
    QPushButton* save = MakeButton("Save", "Save", "Save target track");
    connect(save, &QPushButton::clicked, this, &TArpaDlg::SaveClick);
    QPushButton* clear = MakeButton("Delete", "Clear", "Delete taget track");
    connect(clear, &QPushButton::clicked, this, &TArpaDlg::DeleteClick);
    QHBoxLayout* swatches = Row({kStretch});
    for (const char* name : kColourButtons) {
        auto* button = colours_.emplace_back(Named<QToolButton>(name));
        button->setCheckable(true);
        button->setToolTip(QString(name).mid(2));  // the colour: "pnRed"
        swatches->addWidget(button);
        // The size is read after the button was added, so pnRed gets colour 1 and pnBlack colour
        // 6. A click toggles the button by itself; Update then sets the checks from the record, so
        // a click on the colour in use does not release it.
        connect(button, &QToolButton::clicked, this, [this, colour = static_cast<TargetColour>(colours_.size())] {
            ShownTarget()->track_colour = colour;
            Update();
            Q_EMIT ChartChanged();
        });
    }
    return Column({Row({active_, show_cpa_, kStretch, MakeCaption("txTrack", "Track:"), save, clear}), swatches});
}

void TArpaDlg::ConnectControls() {
    // It shrinks again when a page closes.
    connect(this, &FloatingPanel::Shown, this, [this] { layout()->setSizeConstraint(QLayout::SetFixedSize); });
    connect(this, &FloatingPanel::Hidden, this, &TArpaDlg::FormHide);
    connect(&context_.slots, &TargetSlots::SlotFreed, this, [this](int slot) {
        // SlotFreed comes for other slots too, and those leave the window open.
        if (table_.SelectedTargetSlot != slot) return;
        // FormHide finds its target through the selection, so the selection is dropped only after
        // hiding.
        hide();
        table_.SelectedTargetSlot.reset();
    });
    connect(close_, &QPushButton::clicked, this, &TArpaDlg::btnOKClick);
    // textEdited comes from the operator's typing only, so the setText in Update does not write
    // back into the record.
    connect(name_, &QLineEdit::textEdited, this, &TArpaDlg::edArpaIdChange);
    connect(active_, &QCheckBox::clicked, this, &TArpaDlg::ckActiveClick);
    // toggled also fires when the code clears the box, unlike clicked. That is how ShowTarget and
    // UpdateControls switch cpa_wanted off and have the chart redrawn.
    connect(show_cpa_, &QCheckBox::toggled, this, [this](bool on) {
        table_.cpa_wanted = on;
        Q_EMIT ChartChanged();
    });
    connect(associated_, &QPushButton::clicked, this, &TArpaDlg::btnNextAssociatedClick);
}

void TArpaDlg::edArpaIdChange(const QString& text) {
    ShownTarget()->name = text;
}

void TArpaDlg::ckActiveClick(bool on) {
    ShownTarget()->activated = on;
    // Set for switching off as well as on: it records who decided, not what was decided.
    ShownTarget()->activated_by_user = true;
    Q_EMIT ChartChanged();
}

void TArpaDlg::SaveClick() {
    // Sent before hiding, because FormHide frees the slot of a lost target.
    Q_EMIT SaveTrackWanted(*table_.SelectedTargetSlot);
    hide();
}

void TArpaDlg::DeleteClick() {
    ShownTarget()->track.clear();
    Q_EMIT ChartChanged();
}

void TArpaDlg::btnNextAssociatedClick() {
    // Without a next member the window stays as it is. Otherwise the member is opened like any
    // target, and its alert is acknowledged too.
    if (const auto next = context_.connector.NextAssociated(*table_.SelectedTargetSlot)) ShowTarget(*next);
}

void TArpaDlg::btnAisClick() {
    // Cleared first, as Update does nothing while it is set. INFO thus also leaves the voyage page
    // without sending anything.
    editing_voyage_ = false;
    table_.PendingAisAlarmNumber.reset();
    Update();
}

void TArpaDlg::btnNextPageClick() {
    // Flips between the radar page and the partner's AIS page; ChosenPage heeds it only for a
    // radar target that has a partner.
    partner_page_chosen_ = !partner_page_chosen_;
    Update();
}

void TArpaDlg::ConnectPages() {
    connect(info_, &QPushButton::clicked, this, &TArpaDlg::btnAisClick);
    connect(next_page_, &QPushButton::clicked, this, &TArpaDlg::btnNextPageClick);
    connect(message_, &QPushButton::clicked, this, &TArpaDlg::btnMessClick);
    connect(message_page_, &MessagePage::ComposingBegan, this, &TArpaDlg::Update);
    connect(message_page_, &MessagePage::SendWanted, this, &TArpaDlg::btnSendClick);
    connect(message_page_, &MessagePage::AcknowledgeWanted, this, &TArpaDlg::btnConfirmClick);
    connect(change_, &QPushButton::clicked, this, &TArpaDlg::btnOwnClick);
    connect(voyage_page_, &VoyagePage::SetWanted, this, &TArpaDlg::btnSetClick);
    connect(voyage_page_, &VoyagePage::Cancelled, this, &TArpaDlg::btnCancelClick);
}

void TArpaDlg::changeEvent(QEvent* event) {
    // The swatches are filled pixmaps and do not follow the palette by themselves.
    if (event->type() == QEvent::PaletteChange) SetColours();
    FloatingWindow::changeEvent(event);
}

void TArpaDlg::SetColours() {
    int number = 0;
    for (QToolButton* button : colours_) {
        QPixmap swatch(kSwatchSize, kSwatchSize);
        // Counted from 1 in button order, to match the colour numbers that the buttons set.
        swatch.fill(AppliedColours().ByNumber(++number));
        button->setIcon(swatch);
    }
}

// Points into the table, so a write through it changes the target itself. Both conditions are
// needed, because the selection can outlast the window: FormHide clears only window_shown.
Arpa_typ* TArpaDlg::ShownTarget() const {
    return table_.window_shown && table_.SelectedTargetSlot ? &table_[*table_.SelectedTargetSlot] : nullptr;
}

QPoint TArpaDlg::CloseButtonOnScreen() const {
    return close_->mapToGlobal(close_->rect().center());
}

void TArpaDlg::ShowTarget(int slot) {
    if (editing_voyage_) return;
    // Own ship's record has no target alert and is not looked up among the targets.
    if (slot != kDialogRecordSlot) {
        AcknowledgeTargetAlert(slot);
        // That may have been a lost target's last moment.
        if (!table_.HasTarget(slot)) return;
    }
    const Arpa_typ& target = table_[slot];
    table_.SelectedTargetSlot = slot;
    table_.window_shown = true;
    table_.PendingAisAlarmNumber.reset();
    // A target outside any association clears the associated selection, and a member that is drawn
    // becomes it. A member that is not drawn leaves it alone, and UpdateControls then finds the
    // two slots different and hides the track controls.
    if (target.assoc_mark == 0) {
        table_.SelectedAssociatedSlot.reset();
    } else if (context_.connector.IsTargetShown(slot)) {
        table_.SelectedAssociatedSlot = slot;
    }
    // A new target never opens on the messages. The INFO button keeps its state, so the operator
    // can step through targets with the page open.
    message_->setChecked(false);
    partner_page_chosen_ = false;
    // Must come before Update. With the focus still in the field the old target's name would stay
    // there, and the next key would write it into the new target.
    name_->clearFocus();
    if (target.kind == TargetKind::kSimulated) show_cpa_->setChecked(false);
    Update();
    show();
    Q_EMIT TargetShown();
    Q_EMIT ChartChanged();
}

void TArpaDlg::AcknowledgeTargetAlert(int slot) {
    const int id = TargetAlertId(slot);
    // With no alert standing, nothing is released, so just opening a target does not let it go.
    if (std::ranges::count(context_.alerts.Alerts(), id, &TAlarm::id) == 0) return;
    context_.slots.ReleaseLostTarget(slot);
    context_.alerts.AcknowledgeAlertById(id);
}

// Needs a shown target, as the pointer is not checked here; Update checks it first, and Close can
// be clicked only while the window is open.
Arpa_typ TArpaDlg::DisplayedTarget() const {
    Arpa_typ target = *ShownTarget();
    if (target.kind == TargetKind::kOwnShip) {
        target.id = target.mmsi;
        target.pos = target.ais_pos;
        // The report counts in tenths: 123 is shown as 12.3. Values from kNoSog10 up are no speed
        // and become kNotAvailable; the course goes the same way.
        target.speed = target.sog10 < kNoSog10 ? static_cast<float>(target.sog10) / 10 : kNotAvailable;
        target.course = target.cog10 < kNoCog10 ? static_cast<float>(target.cog10) / 10 : kNotAvailable;
    }
    return target;
}

void TArpaDlg::Update() {
    if (!ShownTarget() || editing_voyage_) return;
    const Arpa_typ target = DisplayedTarget();
    // Worked out anew on each update, so a partner from an earlier target or a dissolved
    // association does not linger. UpdateControls and ChosenPage both read it, so it is set before
    // them.
    table_.AisPartnerSlot = target.IsAisByRadar() && target.assoc_mark > 0
                                ? context_.connector.AisPartner(*table_.SelectedTargetSlot)
                                : std::nullopt;
    const Arpa_typ* partner = table_.AisPartnerSlot ? &table_[*table_.AisPartnerSlot] : nullptr;

    setWindowTitle(TargetTitle(target, context_.settings));
    const bool is_numbered = target.kind == TargetKind::kRadar || target.kind == TargetKind::kSimulated;
    id_caption_->setText(is_numbered ? " Id:" : TakesMessages(target) ? CallSignText(target) : QString());
    id_caption_->setVisible(!id_caption_->text().isEmpty());
    // A simulated target with number 3 reads "s3", a radar target "3". For the other kinds the
    // number is hidden.
    id_->setText(Format(target.kind == TargetKind::kSimulated ? "s%d" : "%d", target.id));
    id_->setVisible(is_numbered);
    // Text being typed is left alone; otherwise a refresh would move the cursor under the
    // operator's hands.
    if (!name_->hasFocus()) name_->setText(target.name);
    data_->Show(target, partner);
    // Controls first: the page depends on whether INFO and Message are hidden for this kind of
    // target.
    UpdateControls(target);
    UpdatePage(target, partner);
}

void TArpaDlg::UpdateControls(const Arpa_typ& target) {
    // The members of an association that are not drawn have nothing to set.
    const bool is_drawn = target.assoc_mark == 0 || table_.SelectedTargetSlot == table_.SelectedAssociatedSlot;
    // Relies on the order of TargetKind: the kinds declared before kOwnShip are the ones with a
    // track.
    const bool has_track = target.kind < TargetKind::kOwnShip && is_drawn;
    track_->setVisible(has_track);
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        colours_[i]->setVisible(context_.settings.target_track_colours);
        colours_[i]->setChecked(target.track_colour == static_cast<TargetColour>(i + 1));
    }
    active_->setChecked(target.activated);
    active_->setEnabled(target.assoc_mark == 0);
    show_cpa_->setVisible(has_track && target.cpa < kNotAvailable && target.tcpa < kNotAvailable);
    // A box the operator cannot see must not keep the CPA on the chart. Clearing it fires toggled,
    // which resets cpa_wanted.
    if (show_cpa_->isHidden()) show_cpa_->setChecked(false);

    info_->setVisible(target.kind == TargetKind::kRadar || TakesMessages(target) || HasReadings(target));
    message_->setVisible(TakesMessages(target));
    change_->setVisible(target.kind == TargetKind::kOwnShip);
    associated_->setVisible(target.assoc_mark > 0);
    // Comes after INFO's visibility is set above, since IsDown looks at it.
    next_page_->setVisible(IsDown(info_) && table_.AisPartnerSlot);
}

// Null means no page, and the window shrinks to its controls.
QWidget* TArpaDlg::ChosenPage(const Arpa_typ& target) const {
    if (editing_voyage_) return voyage_page_;
    // INFO's page stands in front of the messages while both buttons are down.
    if (!IsDown(info_)) return IsDown(message_) ? message_page_ : nullptr;
    if (HasReadings(target)) return weather_page_;
    if (target.kind == TargetKind::kRadar && !(table_.AisPartnerSlot && partner_page_chosen_)) return radar_page_;
    return ais_page_;
}

void TArpaDlg::UpdatePage(const Arpa_typ& target, const Arpa_typ* partner) {
    const QWidget* chosen = ChosenPage(target);
    // Only these three pages are filled here. The message page gets its contents from btnMessClick
    // or ShowTransponderAlarm, the voyage page from btnOwnClick.
    if (chosen == ais_page_) ais_page_->Show(target, partner);
    if (chosen == radar_page_) radar_page_->Show(target);
    if (chosen == weather_page_) {
        weather_page_->FillMetHydroGrid(context_.archive.Readings(target.mmsi), context_.clock.Utc().date(),
                                        SensorHourOfDay(context_.ship, context_.clock));
    }
    for (QWidget* page :
         std::initializer_list<QWidget*>{ais_page_, radar_page_, weather_page_, message_page_, voyage_page_}) {
        page->setVisible(page == chosen);
    }
    keyboard_->setVisible(editing_voyage_ || (chosen == message_page_ && message_page_->IsComposing()));
}

void TArpaDlg::btnOKClick() {
    // Slot and record are copied first: freeing the slot raises SlotFreed, whose handler hides the
    // window and clears the selection, yet the position is still needed for the signal at the end.
    const int slot = *table_.SelectedTargetSlot;
    const Arpa_typ target = DisplayedTarget();
    using enum TargetAlertState;
    if (slot != kDialogRecordSlot) {
        Arpa_typ& shown = table_[slot];
        // Closing the window counts as having seen the danger.
        if (shown.alert_state == kDangerous) shown.alert_state = kAcknowledged;
        // Closing lets an expired target go, and one whose loss has been raised as an alert.
        const bool goes = target.status == TargetStatus::kExpired || target.alert_state == kLost ||
                          target.alert_state == kLostDangerous;
        if (goes) context_.slots.Free(slot);
    }
    hide();
    Q_EMIT ClosedByOperator(target.pos);
}

void TArpaDlg::FormHide() {
    // Looked up before window_shown is cleared, after which ShownTarget gives null.
    const Arpa_typ* target = ShownTarget();
    table_.window_shown = false;
    table_.PendingAisAlarmNumber.reset();
    // If this stayed set, ShowTarget would refuse every later target.
    editing_voyage_ = false;
    // Applies to every way of hiding, not only to the Close button.
    if (target && target->status == TargetStatus::kLost) context_.slots.Free(*table_.SelectedTargetSlot);
    Q_EMIT ChartChanged();
}

void TArpaDlg::btnMessClick() {
    const Arpa_typ& target = *ShownTarget();
    editing_voyage_ = false;
    // INFO would otherwise stand in front of the messages.
    info_->setChecked(false);
    table_.PendingAisAlarmNumber.reset();
    const auto mmsi = target.kind == TargetKind::kOwnShip ? std::nullopt : std::optional(target.mmsi);
    // Browse puts the page back into browsing, so the Update that follows takes the keypad away.
    message_page_->Browse(target, context_.messages.Messages(mmsi));
    Update();
}

void TArpaDlg::ShowSafetyMessage(std::optional<int> sender) {
    if (editing_voyage_) return;
    const bool is_vessel = sender && table_.HasTarget(*sender) && TakesMessages(table_[*sender]);
    ShowTarget(is_vessel ? *sender : kDialogRecordSlot);
    // ShowTarget may have let a lost target go instead of opening it, and btnMessClick needs a
    // target.
    if (!ShownTarget()) return;
    // Checking a button from code does not fire clicked, so the handler is called directly.
    message_->setChecked(true);
    btnMessClick();
    // After btnMessClick, because Browse selects the normal kind.
    message_page_->ChooseSafety();
}

void TArpaDlg::ShowTransponderAlarm(int number, const QString& text) {
    if (editing_voyage_) {
        // The transponder repeats it, and then it must be taken up.
        table_.PendingAisAlarmNumber.reset();
        return;
    }
    ShowTarget(kDialogRecordSlot);
    // Set after ShowTarget, which clears the pending number.
    table_.PendingAisAlarmNumber = number;
    info_->setChecked(false);
    message_->setChecked(true);
    message_page_->ShowAlarm(text);
    Update();
}

// Hands the result through, so that callers can test it in the same expression that sends.
bool TArpaDlg::ReportUnless(bool sent) {
    if (!sent) {
        context_.prompts.Tell(PromptIcon::Warning, "Send AIS message",
                              "Nothing was sent: there is no connection to the AIS transponder.");
    }
    return sent;
}

void TArpaDlg::btnSendClick(const OutgoingAisMessage& message) {
    // On failure the page stays open with the text, ready for another try.
    if (!ReportUnless(context_.transponder.SendMessage(message))) return;
    message_->setChecked(false);
    Update();
}

void TArpaDlg::btnConfirmClick() {
    const std::optional<int> number = table_.PendingAisAlarmNumber;
    // With no alarm pending the button just closes the window. If the acknowledgement cannot be
    // sent, the window and the number stay.
    if (!number || ReportUnless(context_.transponder.AcknowledgeAlarm(*number))) hide();
}

void TArpaDlg::btnOwnClick() {
    editing_voyage_ = true;
    info_->setChecked(false);
    message_->setChecked(false);
    table_.PendingAisAlarmNumber.reset();
    // Called directly, because Update returns at once while editing. The flag set above makes
    // ChosenPage give the voyage page.
    UpdatePage(table_.DialogRecord, nullptr);
    voyage_page_->Edit(table_.DialogRecord, context_.settings);
}

void TArpaDlg::btnSetClick(const VoyageData& voyage) {
    // A failed send leaves the editor open with its input.
    if (!ReportUnless(context_.transponder.SendVoyageData(voyage))) return;
    btnCancelClick();
    Q_EMIT VoyageDataSet();
}

// Also the way out after a successful send. Editing ends before Update, and INFO goes down so that
// own ship's AIS page takes the editor's place.
void TArpaDlg::btnCancelClick() {
    editing_voyage_ = false;
    info_->setChecked(true);
    Update();
}

}  // namespace kestrova
