/// The target window's page for reading and writing AIS messages, and for the transponder's own alarms.
#pragma once

#include <vector>

#include "nmea/ais/transponder_link.h"
#include "targets/messages/ais_message_store.h"
#include "widgets/controls/controls.h"

class QPlainTextEdit;

namespace kestrova {

struct Arpa_typ;

// The owner calls Browse or ShowAlarm to set the contents and answers the three signals; the page
// knows neither the target table nor the transponder link.
class MessagePage : public QWidget {
    Q_OBJECT

public:
    MessagePage();

    /// For own ship's record a new message is a broadcast.
    void Browse(const Arpa_typ& target, std::vector<AisMessageRecord> messages);
    // Call it after Browse, which goes back to the normal kind.
    void ChooseSafety() { safety_->setChecked(true); }
    void ShowAlarm(const QString& text);
    bool IsComposing() const { return mode_ == Mode::kComposing; }

Q_SIGNALS:
    // Lets the owner bring up the keypad, which lies outside this page.
    void ComposingBegan();
    void SendWanted(const kestrova::OutgoingAisMessage& message);
    void AcknowledgeWanted();

private:
    // In kAlarm only the acknowledge button works; in kComposing the list is locked and the text
    // can be edited.
    enum class Mode { kBrowsing, kComposing, kAlarm };

    void SetMode(Mode mode);
    void cmbMessChange(const QString& part);
    void btnNewClick();
    void memoTxtKeyPress();
    OutgoingAisMessage Message() const;

    Mode mode_ = Mode::kBrowsing;
    // Empty for a broadcast. Set by Browse and used by every new message until the next Browse.
    std::optional<std::int32_t> addressee_;
    // In the same order as the entries of headers_, whose index is used to look up the text.
    std::vector<AisMessageRecord> messages_;

    QComboBox* headers_ = MakeComboBox("cmbMess", {});
    QPlainTextEdit* text_;
    QRadioButton* channel_a_ = MakeRadioButton("rbA", "A");
    QRadioButton* channel_b_ = MakeRadioButton("rbB", "B");
    QRadioButton* channel_both_ = MakeRadioButton("rbAB", "A+B");
    QRadioButton* normal_ = MakeRadioButton("rbNormal", "Normal");
    QRadioButton* safety_ = MakeRadioButton("rbSafety", "Safety");
    QPushButton* new_ = MakeButton("btnNew", "New");
    QPushButton* send_ = MakeButton("btnSend", "Send");
    QPushButton* confirm_ = MakeButton("btnConfirm", "Ack.");
};

}  // namespace kestrova
