/// "S. A. R.": lays a sector, expanding-square or parallel search as a route or a line, and places the QRS grids.
#pragma once

#include <QElapsedTimer>
#include <functional>

#include "core/colours/chart_colours.h"
#include "core/state/sar_state.h"
#include "widgets/windows/floating_window.h"

class QAbstractSpinBox;
class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QSpinBox;

namespace kestrova {

struct OwnShipState;
struct Requests;

/// The name of every route and line laid as a search pattern.
inline constexpr char kSearchPatternName[] = "S.A.R.";

class TSarDlg : public FloatingWindow {
    Q_OBJECT

public:
    struct Context {
        SarState& sar;
        Requests& requests;
        const OwnShipState& ship;
        const ChartColours& colours;
        std::function<GeoPoint()> chart_centre;
        /// The line tool's colour, 1 red to 6 black, which a line laid here takes.
        const int& line_colour;
    };

    TSarDlg(PanelHost& host, Context context);

    /// Builds the pattern of the current settings as a route or as a line (`Draw` false); the preview is painted
    /// from the same settings.
    void DrawPattern(bool AsLine);

Q_SIGNALS:
    void RouteLaid(const std::vector<kestrova::GeoPoint>& points, const QString& name);
    void LineLaid(const std::vector<kestrova::GeoPoint>& points, int colour);
    /// A colour panel: the line tool takes this colour.
    void LineColourChosen(int colour);
    /// Cancel: the route tools end their work.
    void RouteOkWanted();

protected:
    /// The colour panels follow a change of scheme while the window is open.
    void changeEvent(QEvent* event) override;

private:
    void rgTypeClick();
    void rgStartClick();
    void ckQrsClick(int area, bool checked);
    void Changed();
    void ShowColour();
    void SetDistanceForQrs();
    GeoPoint Start() const;

    Context context_;
    QButtonGroup* type_;
    QButtonGroup* start_;
    QSpinBox* course_;
    QDoubleSpinBox* distance_;
    QSpinBox* iterations_;
    QDoubleSpinBox* width_;
    QGroupBox* qrs_;
    std::array<QCheckBox*, 4> quadrants_;
    QPushButton* line_;
    QPushButton* route_;
    QPushButton* cancel_;
    QWidget* colour_;
    std::vector<std::pair<QWidget*, ColourRole>> swatches_;
    bool filling_ = false;
};

}  // namespace kestrova
