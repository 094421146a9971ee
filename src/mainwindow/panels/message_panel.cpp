/*
 * Keeps one message at a time and runs its countdown. ShowPanelMessage copies the message and
 * fills the controls, the once-a-second tick lowers the count, and a click or the count reaching 0
 * hides the panel and then runs the action held in the copy. Kind, level and copy outlast the
 * hiding, and the default answer depends on that: it looks up the kind after the panel has gone.
 */
#include "mainwindow/panels/message_panel.h"

#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kLeastWidth = 500;
constexpr int kLeastButtonWidth = 100;
constexpr int kImportantSeconds = 60;
constexpr int kUrgentSeconds = 10;

template <typename Control>
void ShowIfAny(Control* control, const QString& text) {
    control->setText(text);
    control->setVisible(!text.isEmpty());
}

/// A copy of the action, since it may show the next message. What goes wrong in it leaves the panel as it is.
void Run(std::function<void()> action) {
    if (!action) return;
    try {
        action();
    } catch (...) {
    }
}

}  // namespace

MessagePanel::MessagePanel(PanelHost& host)
    : FloatingPanel(host, "PanelMessage"),
      line1_(MakeLabel("PanelMessageLine1", {}, TextStyle::kStrong)),
      line2_(MakeLabel("PanelMessageLine2")),
      button1_(MakeButton("PanelMessageButton1", {})),
      button2_(MakeButton("PanelMessageButton2", {})) {
    QVBoxLayout* buttons = Column({button1_, button2_});
    buttons->addStrut(kLeastButtonWidth);
    QHBoxLayout* row = Row({Column({line1_, line2_}), buttons});
    row->setStretch(0, 1);
    row->setSpacing(2 * kMargin);
    buttons->setSpacing(kGap);
    setLayout(row);
    // Until a message gives them their captions.
    button1_->hide();
    button2_->hide();
    connect(button1_, &QPushButton::clicked, this, &MessagePanel::PanelMessageButton1Click);
    connect(button2_, &QPushButton::clicked, this, &MessagePanel::PanelMessageButton2Click);
}

void MessagePanel::ShowPanelMessage(const PanelMessage& message) {
    // Only an offer that is still counting goes on counting: any other countdown belongs to the message it replaces.
    const bool offer_counting = PanelMessageKind == MessageKind::kSyncUpdate && PanelMessageCountdown >= 0;
    // The test for a counting offer has to come before this line, which overwrites the kind it
    // reads.
    PanelMessageKind = message.kind;
    const int countdown = message.countdown.value_or(-1);
    message_ = message;
    ShowIfAny(button1_, message.button1.caption);
    // A repeated offer that is still counting keeps its count and its colours: asked again with 45
    // seconds left, it stays at 45 even if the new message brings 300. Any other message sets both
    // afresh, with -1 when it has no countdown.
    if (message.kind != MessageKind::kSyncUpdate || !offer_counting) {
        SetPanelMessageColours(message.level);
        PanelMessageCountdown = countdown;
    } else if (PanelMessageCountdown < kImportantSeconds) {
        // Asked again in its last minute: the count on the button goes on.
        ShowCountdownOnButton(PanelMessageCountdown);
    }

    line1_->setText(message.line1);
    ShowIfAny(line2_, message.line2);
    ShowIfAny(button2_, message.button2.caption);
    for (QLabel* line : {line1_, line2_}) line->setAlignment(message.centred ? Qt::AlignCenter : Qt::AlignVCenter);
    // The layout is activated first so that the size hint takes in the new texts. Only the width
    // has a floor: a hint of 320 by 80 becomes 500 by 80.
    layout()->activate();
    resize(sizeHint().expandedTo({kLeastWidth, 0}));
    show();
}

void MessagePanel::HidePanelMessage() {
    PanelMessageCountdown = -1;
    hide();
}

void MessagePanel::SetPanelMessageColours(std::optional<MessageLevel> level) {
    // Without a level, the stored one is painted again.
    if (level) PanelMessageLevel = *level;
    if (PanelMessageLevel == MessageLevel::kPlain) return ResetColours(this);
    SetNoticeColours(this, PanelMessageLevel == MessageLevel::kUrgent ? NoticeColour::kUrgentMessage
                                                                      : NoticeColour::kImportantMessage);
}

void MessagePanel::UpdatePanelMessageCountdown() {
    if (PanelMessageCountdown <= 0) return;
    // A fault in what the message leads to must not stop the second's other work.
    try {
        UpdatePanelMessageCountdown(--PanelMessageCountdown);
        if (PanelMessageCountdown > 0) return;
        // Hidden before the answer runs, because the action may show the next message, which a
        // later hide would take away.
        HidePanelMessage();
        PressPanelMessageButton();
    } catch (...) {
    }
}

void MessagePanel::UpdatePanelMessageCountdown(int remaining) {
    if (PanelMessageKind != MessageKind::kSyncUpdate || remaining > kImportantSeconds) return;
    // Equality is enough because the count falls by one per tick: from 90, the button shows no
    // count until 60, where the panel turns important, and at 10 it turns urgent.
    if (remaining == kImportantSeconds) SetPanelMessageColours(MessageLevel::kImportant);
    if (remaining == kUrgentSeconds) SetPanelMessageColours(MessageLevel::kUrgent);
    ShowCountdownOnButton(remaining);
}

void MessagePanel::ShowCountdownOnButton(int remaining) {
    ShowIfAny(button1_, QString("%1 (%2)").arg(message_.button1.caption).arg(remaining));
}

void MessagePanel::PanelMessageButton1Click() {
    HidePanelMessage();
    Run(message_.button1.action);
}

void MessagePanel::PanelMessageButton2Click() {
    HidePanelMessage();
    Run(message_.button2.action);
}

void MessagePanel::PressPanelMessageButton() {
    switch (PanelMessageKind) {
        case MessageKind::kSyncUpdate: return Run(message_.button1.action);
        case MessageKind::kChartMedium: return Run(message_.button2.action);
        case MessageKind::kNotice:
        case MessageKind::kRoutingRoute: return;
    }
}

}  // namespace kestrova
