/// "Maritime calculations": the window, its Calculations page (`CalculationsPage`), and its LOP page: the lines of
/// position taken on the chart or received, with the fix, the estimated position and dead reckoning that follow from
/// them. While a line is being taken, or one is being moved, it is the chart tool that serves those clicks.
#pragma once

#include <QDateTime>
#include <array>
#include <functional>

#include "mainwindow/calculator/calculations_page.h"
#include "mainwindow/chart/chart_tool.h"
#include "navigation/tools/lines_of_position.h"
#include "widgets/windows/floating_window.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kestrova {

class Clock;
struct InteractionState;
struct OwnShipState;
struct Requests;

class TMarCalc : public FloatingWindow, public ChartTool {
    Q_OBJECT

public:
    struct Context {
        LopState& lops;
        InteractionState& interaction;
        const OwnShipState& ship;
        Requests& requests;
        const Clock& clock;
        /// Local time now.
        std::function<QDateTime()> now;
        /// How the chart shows positions now, and the window's rectangle.
        std::function<Projection()> projection;
        std::function<QRectF()> window;
        std::function<GeoPoint()> chart_centre;
        std::function<double()> pixels_per_nm;
        /// The cross-bearing entry: a bearing for a bearing line, whole miles for a range. None while nothing is typed.
        std::function<std::optional<double>()> typed_cross;
    };

    TMarCalc(PanelHost& host, Context context);

    bool LopPageActive() const;
    QString LayoutName() const override { return LopPageActive() ? "MarCalc.Lop" : objectName(); }
    /// A bearing observation while the LOP page is shown: the elapsed time is in days.
    void ApplyObservation(int number, double elapsed_days, double bearing);
    /// Once a pass: the lines age, and the page shows their ages.
    void AgeLines(double elapsed_seconds);
    /// Whether dead reckoning from an estimated position is running; DR off is offered while it is.
    void ShowDeadReckoning(bool running, bool sensor_valid);
    void btnClearLopClick(bool from_click);
    /// The EP mark has been found: Select EP for DR comes up.
    void EndEpSelection();
    /// Where the cross-bearing entry is to show: at the origin of the line being taken, none while none is.
    std::optional<GeoPoint> LineOrigin() const;
    /// A bearing or range has been typed into the cross-bearing entry.
    void CrossTyped();

    ClickResult Click(const ChartClick& click) override;
    /// A line being taken is started where a drag begins and ended where it ends; with ReAnchor down a drag from a
    /// line's start, or from anywhere on an extended line, moves that line.
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
    bool PointerMoved(const ChartPoint& pointer) override;
    std::optional<PointerShape> Shape() const override;
    void Preview(const PaintContext& context) const override;
    void Cancel() override;

Q_SIGNALS:
    void PanWanted(kestrova::GeoPoint position);
    /// Mark EP: a click on the chart has placed the mark.
    void EpMarked(kestrova::GeoPoint position);
    /// The lines cross there: a mark, and dead reckoning from it.
    void FixFound(kestrova::GeoPoint position);
    /// Select EP for DR is down: the next query is to find an EP mark.
    void EpSelectionChanged(bool armed);
    void DrOffWanted();
    void PageChanged();
    /// A line's first point has been placed, or the line is finished or given up.
    void LineStepChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* MakeLopPage();
    QWidget* MakeMiniPanel();
    void FormShow();
    void FormHide();
    void btnMiniClick();
    void btnMaxiClick();

    void btnLopClick(int index, bool down);
    void SetLineOfPosition(double elapsed_days);
    /// The line's time has been typed: its age follows.
    void SetAgeFromTime(int index, const QString& text);
    void AbandonLine();
    void btnAutoLopClick(bool down);
    void btnAutoDRClick(bool from_click);
    void SetPointFromChart(const ChartPoint& point);
    /// The bearing line whose start is at the point, or that passes through it while the lines are extended.
    std::optional<int> LineAt(const ChartPoint& point) const;
    void ShowLine(int index);
    void ShowLines();
    /// The second point of the line being taken: the pointer, or what the cross-bearing entry makes of it.
    GeoPoint FarEnd(int index, GeoPoint pointer) const;
    void ShowLineValue(int index);
    void ReleaseLopButtons();

    Context context_;
    std::optional<GeoPoint> pointer_;

    QTabWidget* pages_;
    CalculationsPage* calculations_;
    QWidget* mini_;

    std::array<QPushButton*, kLopCount> btnLop{};
    std::array<QCheckBox*, kLopCount> ckLop{};
    std::array<QLabel*, kLopCount> pnVal{};
    std::array<QLineEdit*, kLopCount> edTime{};
    std::array<QLabel*, kLopCount> pnAge{};
    std::array<QLineEdit*, kLopCount> edText{};
    std::array<QPushButton*, 2> btnAutoLop{};
    std::array<QPushButton*, 2> btnReAnchor{};
    std::array<QPushButton*, 2> btnAutoDR{};
    std::array<QPushButton*, 2> btnDrOff{};
    std::array<QPushButton*, 2> btnClearLop{};
    QCheckBox* ckExtendLop;
    QCheckBox* ckAutoDr;
    QPushButton* btnMarkEP;
    QPushButton* btnSetDR;
};

}  // namespace kestrova
