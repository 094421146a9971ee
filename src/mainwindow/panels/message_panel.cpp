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
    const bool repeated = message.accepts_itself && message_.accepts_itself && message_.countdown;
    const std::optional<int> countdown = repeated ? message_.countdown : message.countdown;
    message_ = message;
    message_.countdown = countdown;

    line1_->setText(message.line1);
    ShowIfAny(line2_, message.line2);
    ShowIfAny(button2_, message.button2.caption);
    for (QLabel* line : {line1_, line2_}) line->setAlignment(message.centred ? Qt::AlignCenter : Qt::AlignVCenter);
    ShowUrgency();
    layout()->activate();
    resize(sizeHint().expandedTo({kLeastWidth, 0}));
    show();
}

void MessagePanel::HidePanelMessage() {
    message_.countdown.reset();
    hide();
}

void MessagePanel::UpdatePanelMessageCountdown() {
    if (message_.countdown.value_or(0) <= 0) return;
    if (--*message_.countdown > 0) return ShowUrgency();
    PressPanelMessageButton();
}

void MessagePanel::PressPanelMessageButton() {
    Press(message_.accepts_itself ? message_.button1 : MessageButton{});
}

void MessagePanel::ShowUrgency() {
    MessageLevel level = message_.level;
    QString caption = message_.button1.caption;
    if (message_.accepts_itself && message_.countdown && *message_.countdown <= kImportantSeconds) {
        level = *message_.countdown <= kUrgentSeconds ? MessageLevel::kUrgent : MessageLevel::kImportant;
        caption += QString(" (%1)").arg(*message_.countdown);
    }
    ShowIfAny(button1_, caption);
    if (level == MessageLevel::kPlain) return ResetColours(this);
    SetNoticeColours(this,
                     level == MessageLevel::kUrgent ? NoticeColour::kUrgentMessage : NoticeColour::kImportantMessage);
}

void MessagePanel::Press(const MessageButton& button) {
    // A copy, since the action may show the next message.
    const std::function<void()> action = button.action;
    HidePanelMessage();
    if (action) action();
}

}  // namespace kestrova
