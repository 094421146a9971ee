/// `PanelMessage`: a question or notice at the foot of the chart that keeps the operator from nothing.
#pragma once

#include <functional>
#include <optional>

#include "widgets/windows/floating_panel.h"

class QLabel;
class QPushButton;

namespace kestrova {

enum class MessageLevel { kPlain, kImportant, kUrgent };

struct MessageButton {
    QString caption{};  ///< Empty: no button.
    std::function<void()> action{};
};

struct PanelMessage {
    QString line1{};
    QString line2{};
    MessageButton button1{"OK"};
    MessageButton button2{};
    MessageLevel level = MessageLevel::kPlain;
    bool centred = false;
    std::optional<int> countdown{};  ///< Seconds until it goes by itself.
    /// Silence is consent: button 1 counts the last minute down, more and more urgently, and is then pressed.
    /// Asking again does not put that off.
    bool accepts_itself = false;
};

class MessagePanel : public FloatingPanel {
    Q_OBJECT

public:
    explicit MessagePanel(PanelHost& host);

    /// Replaces the message that is showing.
    void ShowPanelMessage(const PanelMessage& message);
    void HidePanelMessage();
    bool IsPanelMessageVisible() const { return !isHidden(); }
    /// Once a second. At 0 the message goes, and its default answer is given.
    void UpdatePanelMessageCountdown();
    void PanelMessageButton1Click() { Press(message_.button1); }
    void PanelMessageButton2Click() { Press(message_.button2); }
    /// The default answer: button 1 of a message that accepts itself, else none.
    void PressPanelMessageButton();

private:
    void ShowUrgency();
    void Press(const MessageButton& button);

    PanelMessage message_;
    QLabel* line1_;
    QLabel* line2_;
    QPushButton* button1_;
    QPushButton* button2_;
};

}  // namespace kestrova
