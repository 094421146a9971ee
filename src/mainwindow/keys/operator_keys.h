/// The maker's operator keyboards: each key of the function keyboard, and each key word of the two key keyboards,
/// becomes what the main window does. In a window that takes text the digit keys type, several letters to a key.
#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <optional>
#include <vector>

#include "core/state/bearing_state.h"

namespace kestrova {

class AlertAcknowledger;
class ChartPointer;
class ChartWindow;
class CommandTable;
class DisplayPanel;
class FloatingPanel;
class FunctionKeyboard;
class KeyPanel;
class MapBox;
class MarkPlacer;
class RouteCommands;
class ScrollPad;
class SidePanel;
class TAPForm;
class ZoomController;
struct DeviceState;
struct InteractionState;
struct OwnShipState;
struct Requests;
struct RouteBuffers;
struct Settings;
struct ViewState;

/// What the digit keys mean.
enum class KeypadEntry { kFunctions, kNumbers, kText, kWaypointGrid };

class OperatorKeys : public QObject {
    Q_OBJECT

public:
    static constexpr int kRepeatGuardTicks = 15;  ///< Of 25 ms: 375 ms.
    static constexpr int kMultiTapTicks = 25;     ///< 625 ms.
    static constexpr int kAckHoldTicks = 10;      ///< Main-loop ticks.

    struct Context {
        QWidget& form;
        CommandTable& commands;
        ZoomController& zoom;
        ChartPointer& pointer;
        const ChartWindow& window;
        const MapBox& map_box;
        ScrollPad& scroll_pad;
        SidePanel& side_panel;
        BearingState& bearings;
        const InteractionState& interaction;
        ViewState& view;
        const OwnShipState& ship;
        const Settings& settings;
        const RouteBuffers& routes;
        Requests& requests;
        DeviceState& devices;
        KeyPanel& library;
        FunctionKeyboard& function_keyboard;
        AlertAcknowledger& acknowledger;
        DisplayPanel& display;
        MarkPlacer& marks;
        RouteCommands& route_commands;
    };

    /// The windows whose state the keys ask for, or which they open and close.
    struct Windows {
        FloatingPanel& position;     ///< `TPositionDlg`
        FloatingPanel& waypoints;    ///< `TWpDlg`
        FloatingPanel& object_info;  ///< `TQueryDlg`
        FloatingPanel& route_point;  ///< `TDbObj`
        FloatingPanel& target_list;  ///< `TAisListDlg`
        FloatingPanel& offsets;      ///< `OffsetPanel`
        FloatingPanel& reckoning;    ///< `pnDR`
        TAPForm& autopilot;          ///< While shown, F1 and F2 turn its knob.
    };

    OperatorKeys(const Context& context, const Windows& windows);

    /// Every 25 ms: drains the keyboards and runs the multi-tap timing.
    void iThreadTimers1Timer1();
    /// One key of the function keyboard; its value is not used.
    void HandleOperatorKey(int code, int value);
    /// At most one key of key keyboard 1 or 2. True when one was taken, so that the caller asks again.
    bool PollOperatorKeyboard(int keyboard);
    /// One of the 21 functions of the keys F1 and F2; other numbers do nothing.
    void DoPanelFunction(int function);
    /// Once per main-loop tick.
    void CountDownAckHold();
    /// When the display shows another video source: brings the chart back, and true.
    bool SendPanelStateCommand();

    /// What the keys act on, read from the windows that stand open.
    KeypadEntry OperatorKeyMode() const;
    /// While `window` shows, the keys type letters into its fields.
    void AddTextWindow(const QWidget& window) { text_windows_.emplace_back(&window); }
    /// The position offset's fields take numbers from a click in one until its value is taken.
    void SetOffsetEntry(bool numbers) { offset_entry_ = numbers; }

Q_SIGNALS:
    /// An EBL or VRM has been shown, hidden, selected or moved: the panels and the chart are to follow.
    void MarkersChanged();

private:
    void ActOnCode(int code, KeypadEntry mode, std::optional<int>& character);
    void ActOnKeyWord(std::uint32_t word);
    void TypeCharacter(int index, KeypadEntry mode);
    /// A key-down for the widget with the focus; with `release` the key-up follows.
    void SendKey(int key, bool release = false) const;

    void Toggle(int command);
    void AutoUp();
    void ZoomOut();
    void ZoomIn();
    void StepColourScheme();
    void StepDisplayMode();
    int MarkerOff(std::array<Marker, 2>& pair, const std::array<Marker, 2>& others, int first, int other_first);
    int MarkerOn(std::array<Marker, 2>& pair, int first);
    void SelectMarker(int marker);
    void FloatSelectedMarker();
    void CentreOnPointer();
    void ShowScrollPad();
    void OkKey();
    void SwitchTargets();
    void TargetKey();
    void QueryKey();
    void RouteKey();
    void AcknowledgeKey();
    void QueryAtPointer();
    bool PointerIsChartCross() const;
    /// As a click on the form's button of that name, if it can be used.
    void ClickControl(const QWidget& parent, const char* name) const;
    void ToggleWindow(FloatingPanel& window) const;

    Context in_;
    Windows windows_;
    std::vector<QPointer<const QWidget>> text_windows_;
    bool offset_entry_ = false;
    int LastOperatorKey = 0;
    int KeyRepeatGuard = 0;
    int MultiTapWindow = 0;
    int TapCount = 0;
    int AckKeyHoldTicks = 0;
    int SelectedEblVrm = 0;  ///< 0 none, 1 and 2 the EBLs, 3 and 4 the VRMs.
    bool capitals_ = true;
};

}  // namespace kestrova
