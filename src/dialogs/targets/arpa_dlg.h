/// The target window: all that is known of one target, and the way to talk to it by AIS.
#pragma once

#include <QLineEdit>
#include <vector>

#include "core/state/target_table.h"
#include "widgets/controls/controls.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {

class AisInfoPage;
class AisMessageStore;
class AlarmManager;
class Clock;
class MessagePage;
class MetHydroPage;
class Prompts;
class RadarInfoPage;
class Keypad;
class StationArchive;
class TargetDataPanel;
class TargetSlots;
class TransponderLink;
class VoyagePage;
class target_connector;
struct OutgoingAisMessage;
struct OwnShipState;
struct Settings;
struct VoyageData;

struct TargetWindowContext {
    TargetTable& table;
    TargetSlots& slots;
    const target_connector& connector;
    const StationArchive& archive;
    AisMessageStore& messages;
    TransponderLink& transponder;
    AlarmManager& alerts;
    const Settings& settings;
    const Clock& clock;
    Prompts& prompts;
    const OwnShipState& ship;  ///< Its time of day, by which a station's report is old.
};

class TArpaDlg : public FloatingWindow {
    Q_OBJECT

public:
    TArpaDlg(PanelHost& host, const TargetWindowContext& context);

    /// Selects a target, or own ship with kDialogRecordSlot, and acknowledges its alert. Like the next two it does
    /// nothing while the voyage data is being edited.
    void ShowTarget(int slot);
    /// Opens the messages of the sender, or all when it is no target.
    void ShowSafetyMessage(std::optional<int> sender);
    void ShowTransponderAlarm(int number, const QString& text);

    void Update();

    /// Null while it is hidden.
    Arpa_typ* ShownTarget() const;
    /// Where the pointer goes when the window opens, so that the next click closes it.
    QPoint CloseButtonOnScreen() const;

Q_SIGNALS:
    void TargetShown();
    void ClosedByOperator(kestrova::GeoPoint target_position);
    /// The operator has changed how the target is drawn.
    void ChartChanged();
    void SaveTrackWanted(int slot);
    void VoyageDataSet();

protected:
    void changeEvent(QEvent* event) override;

private:
    QLayout* MakeTrackRow();
    void ConnectControls();
    void ConnectPages();
    void SetColours();

    /// A copy; for own ship with the last AIS report in the fields that are displayed.
    Arpa_typ DisplayedTarget() const;
    void UpdateControls(const Arpa_typ& target);
    void UpdatePage(const Arpa_typ& target, const Arpa_typ* partner);
    QWidget* ChosenPage(const Arpa_typ& target) const;
    void AcknowledgeTargetAlert(int slot);
    void edArpaIdChange(const QString& text);
    void ckActiveClick(bool on);
    void SaveClick();
    void DeleteClick();
    void btnNextAssociatedClick();
    void btnAisClick();
    void btnNextPageClick();
    /// A lost target goes with the window.
    void btnOKClick();
    void FormHide();

    void btnMessClick();
    void btnSendClick(const OutgoingAisMessage& message);
    void btnConfirmClick();
    void btnOwnClick();
    void btnSetClick(const VoyageData& voyage);
    void btnCancelClick();
    bool ReportUnless(bool sent);

    const TargetWindowContext context_;
    TargetTable& table_;
    bool editing_voyage_ = false;
    bool partner_page_chosen_ = false;  ///< The AIS page of an associated radar target, in place of its radar page.

    QLabel* id_caption_ = MakeLabel("txId", {}, TextStyle::kStrong);
    QLabel* id_ = MakeLabel("txArpaId", {}, TextStyle::kStrong);
    QLineEdit* name_ = Named<QLineEdit>("edArpaId");
    TargetDataPanel* data_;

    QWidget* track_ = Named<QWidget>("gbTrack");
    QCheckBox* active_ = MakeCheckBox("ckActive", "Activate");
    QCheckBox* show_cpa_ = MakeCheckBox("ckCPA", "CPA", "Display CPA on chart");
    std::vector<QToolButton*> colours_;
    QPushButton* change_ = MakeButton("btnOwn", "Change");
    QPushButton* associated_ = MakeButton("btnNextAssociated", "Associated");
    QPushButton* message_ = MakeToggle("btnMess", "Message");
    QPushButton* next_page_ = MakeButton("btnNextPage", "Next page");
    QPushButton* info_ = MakeToggle("btnAis", "I N F O");
    QPushButton* close_ = MakeButton("btnOK", "Close");

    AisInfoPage* ais_page_;
    RadarInfoPage* radar_page_;
    MetHydroPage* weather_page_;
    MessagePage* message_page_;
    VoyagePage* voyage_page_;
    Keypad* keyboard_;
};

}  // namespace kestrova
