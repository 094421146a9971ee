/// The conning panel, "Docking conning": heading, speeds along and across the hull, rate of turn and wind for
/// manoeuvring; or, in its anchor layout, the bow plot of the anchor watch with its switches. It shows what the second
/// beat and the own-ship pass have worked out, and the chart tool of its Move button moves the anchor.
#pragma once

#include "mainwindow/chart/chart_tool.h"
#include "widgets/windows/skinned_panel.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;

namespace kestrova {

class AnchorWatch;
class Lamp;
class ConningMotion;
class LanguageFile;
class Readout;
struct OwnShipState;
struct Requests;
struct Settings;

/// What the wind display shows: 0 m/s, 1 knots, 2 Beaufort. "9.9", "10"; Beaufort and negatives as whole numbers.
QString ConningWindText(double metres_per_second, int unit);
int BeaufortForce(double metres_per_second);
/// 0 to 3, from the true wind, for the arrow.
int WindClass(double metres_per_second);

class TDockingForm : public SkinnedPanel, public ChartTool {
    Q_OBJECT

public:
    TDockingForm(PanelHost& host, const OwnShipState& ship, const ConningMotion& motion, AnchorWatch& watch,
                 const Settings& settings, Requests& requests);

    /// Once a second, after the motion has been worked out.
    void Update();
    /// The docking layout, or the anchor layout.
    void SetDockingLayout(bool docking);
    bool DockingLayout() const { return docking_; }
    void Relabel(const LanguageFile& file);
    /// Clear: the anchor plot starts afresh.
    void btnClearClick();

    ClickResult Click(const ChartClick& click) override;
    /// While Move is down: the anchor is dragged from where it lies, or dropped where a drag ends.
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
    bool PointerMoved(const ChartPoint& pointer) override;

Q_SIGNALS:
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Refresh();
    QWidget* MakeDockingPage();
    QWidget* MakeAnchorPage();
    QWidget* MakeWind();
    void ShowMode();
    void ChooseMode(int position);
    void ChooseRange(int position);
    void StepWindUnit();
    void ShowWindReference();

    const OwnShipState& ship_;
    const ConningMotion& motion_;
    AnchorWatch& watch_;
    const Settings& settings_;
    Requests& requests_;
    bool docking_ = true;
    bool relative_wind_ = false;
    int wind_unit_ = 0;

    QStackedWidget* pages_;
    Readout* heading_;
    Readout* speed_;
    Readout* bow_;
    Readout* stern_;
    Readout* rate_;
    Lamp* ahead_;
    Lamp* astern_;
    Lamp* bow_port_;
    Lamp* bow_starboard_;
    Lamp* stern_port_;
    Lamp* stern_starboard_;
    QWidget* gauge_;
    QWidget* arrow_;
    Readout* wind_;
    QPushButton* wind_reference_;
    QWidget* plot_;
    Readout* drift_;
    Readout* circle_;
    std::array<QAbstractButton*, 4> modes_{};
    QSlider* range_;
    QPushButton* clear_;
    QPushButton* move_;
};

}  // namespace kestrova
