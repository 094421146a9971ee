/// `PanelMessage`: a question or notice at the foot of the chart that keeps the operator from nothing.
#pragma once

#include <functional>
#include <optional>

#include "widgets/windows/floating_panel.h"

class QLabel;
class QPushButton;

namespace kestrova {

enum class MessageLevel { kPlain, kImportant, kUrgent };

/// What the message is about, which decides what its buttons and its countdown do.
enum class MessageKind {
    kNotice,
    /// The synchroniser's update offer. Silence is consent: button 1 counts the last minute down, more and more
    /// urgently, and is then pressed. Asking again does not put that off.
    kSyncUpdate,
    kRoutingRoute,  ///< A route received from the routing service, to be taken up or not.
    kChartMedium,   ///< A chart medium has been found: load from it now, or later.
};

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
    MessageKind kind = MessageKind::kNotice;
};

class MessagePanel : public FloatingPanel {
    Q_OBJECT

public:
    explicit MessagePanel(PanelHost& host);

    /// Replaces the message that is showing.
    void ShowPanelMessage(const PanelMessage& message);
    void HidePanelMessage();
    bool IsPanelMessageVisible() const { return !isHidden(); }
    /// Nothing keeps the level that is stored; a level is stored and shown.
    void SetPanelMessageColours(std::optional<MessageLevel> level);
    /// Once a second. At 0 the message goes, and its default answer is given.
    void UpdatePanelMessageCountdown();
    void PanelMessageButton1Click();
    void PanelMessageButton2Click();
    /// The default answer when the time is up: the update is taken, a chart medium is left for later.
    void PressPanelMessageButton();

    /// Kept after the message has gone.
    MessageKind PanelMessageKind = MessageKind::kNotice;
    MessageLevel PanelMessageLevel = MessageLevel::kPlain;
    /// Seconds left; -1 while no countdown runs.
    int PanelMessageCountdown = -1;

private:
    /// The last minute of an update offer, counted on its button.
    void UpdatePanelMessageCountdown(int remaining);
    void ShowCountdownOnButton(int remaining);

    PanelMessage message_;
    QLabel* line1_;
    QLabel* line2_;
    QPushButton* button1_;
    QPushButton* button2_;
};

}  // namespace kestrova
