/*
 * Builds the depth, wind and drift boxes of the side panel and keeps their figures in step with
 * the own-ship state. The constructor makes the labels, then MakeBox joins each line and picture
 * to a fold button and fills boxes_, which has to happen before the boxes are handed to the side
 * panel. unfolded_ holds the one open picture or kNone; it changes through UpdatePanelVisibility,
 * so two pictures are not open together. Refresh rewrites the figures and repaints the open
 * picture, while ShowDepth can also run alone.
 */
#include "mainwindow/instruments/instrument_boxes.h"

#include "core/language/message_texts.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "geo/units.h"
#include "mainwindow/frame/side_panel.h"
#include "mainwindow/instruments/dials.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/readout.h"
#include "widgets/theme/glyph.h"

namespace kestrova {
namespace {

constexpr int kFigureWidth = 52;
/// What each box unfolds, in the order of the instruments.
constexpr const char* kPictureNames[] = {"depth graph", "wind indicator", "drift compass"};

/// Right-aligned in a column of its own, so that the three lines read as a table.
QLabel* MakeFigure(const QString& name, TextStyle style = TextStyle::kValue) {
    QLabel* figure = MakeLabel(name, "---", style);
    figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The large depth figure keeps its natural width; the small ones share a least width, so that
    // their columns line up from box to box.
    if (style == TextStyle::kValue) figure->setMinimumWidth(kFigureWidth);
    return figure;
}

QLabel* MakeUnit(const QString& unit) {
    QLabel* label = MakeCaption({}, unit);
    label->setFixedWidth(kUnitButtonSize.width());
    return label;
}

// Rounds before it normalises: 359.6 becomes 360 first and can then be brought back into the
// circle. The other way round, 359.6 would pass unchanged and print as "360°".
QString DirectionText(double degrees) {
    return Format("%03.0f°", NormaliseCourse(std::round(degrees)));
}

}  // namespace

InstrumentBoxes::InstrumentBoxes(SidePanel& side_panel, const OwnShipState& ship, const Settings& settings,
                                 const DepthHistory& depths, const MessageTexts& messages)
    : ship_(ship),
      settings_(settings),
      messages_(messages),
      depth_(MakeFigure("txDpt", TextStyle::kLargeValue)),
      wind_direction_(MakeFigure("txWndDir")),
      wind_speed_(MakeFigure("txWndSpd")),
      wind_unit_(MakeUnitButton("btnWindKnot", {})),
      wind_reference_(MakeUnitButton("btnTR", {}, "True or relative wind")),
      rose_(new WindRose(ship)),
      rose_direction_(new Readout("txRoseDir", "Direction", {}, TextStyle::kValue)),
      rose_speed_(new Readout("txRoseSpd", "Speed", {}, TextStyle::kValue)),
      set_(MakeFigure("txSet")),
      drift_(MakeFigure("txDrift")),
      odometer_(new Readout("iOdometer1", "Distance total", "NM", TextStyle::kValue)) {
    MakeBox(kDepth, "Depth", "Depth below the surface",
            Row({MakeCaption("txDepth", "Depth"), kStretch, depth_, MakeUnit("m")}), Row({new DepthGraph(depths)}));
    MakeBox(kWind, "Wind", "Where the wind comes from, and its speed",
            Row({MakeCaption("txWind", "Wind"), kStretch, wind_direction_, wind_speed_, wind_unit_}),
            Row({rose_, Column({kStretch, wind_reference_, rose_direction_, rose_speed_, kStretch})}));
    MakeBox(kDrift, "Drift", "Set and drift of the current",
            Row({MakeCaption("txSetDrift", "Set, drift"), kStretch, set_, drift_, MakeUnit("kn")}),
            Row({new DriftCompass(ship), odometer_}));
    side_panel.Add(SideSlot::kDepth, boxes_[kDepth].whole);
    side_panel.Add(SideSlot::kWind, boxes_[kWind].whole);
    side_panel.Add(SideSlot::kDrift, boxes_[kDrift].whole);

    odometer_->setToolTip("Distance run. Click to set it to zero");
    OnClick(odometer_, [this] { Q_EMIT OdometerClicked(); });
    // Both buttons flip a flag and redraw the wind, so one loop wires them. The init capture
    // copies the member pointer into the lambda, because the loop's binding is gone by the time of
    // a click.
    for (const auto& [button, flag] : {std::pair{wind_unit_, &WindUnitKnots}, {wind_reference_, &wind_relative_}}) {
        connect(button, &QToolButton::clicked, this, [this, flag = flag] {
            *flag = !*flag;
            ShowWind();
        });
    }
    GiveKeysBackOnClick(wind_unit_);
    // Besides folding every picture this gives the fold buttons their first tool tips. Refresh
    // then fills the figures and hides the wind box at once if no wind sensor is alive.
    UpdatePanelVisibility(kNone);
    Refresh();
}

void InstrumentBoxes::MakeBox(Instrument instrument, const QString& name, const QString& hint, QLayout* line,
                              QLayout* picture) {
    Box& box = boxes_[instrument];
    // The object names are put together from the box's name: "Wind" gives "WindPanel",
    // "WindPanelX" and "btnWindDn".
    box = {Named<QWidget>(name + "Panel"), Named<QWidget>(name + "PanelX"),
           MakeGlyphButton("btn" + name + "Dn", "expand")};
    box.whole->setToolTip(hint);
    box.fold_button->setAutoRaise(true);
    box.fold_button->setFixedSize(kControlHeight - 4, kControlHeight - 4);
    box.picture->setLayout(picture);
    box.whole->setLayout(Column({Row({line, box.fold_button}), box.picture}));
    connect(box.fold_button, &QToolButton::clicked, this, [this, instrument] {
        // A click on a folded box opens it and thereby folds the one that was open; a click on the
        // open box folds everything.
        if (unfolded_ != instrument) return UpdatePanelVisibility(instrument);
        if (instrument == kWind) return btnWindUpClick();
        if (instrument == kDrift) return btnDriftUpClick();
        UpdatePanelVisibility(kNone);
    });
}

// Sets all three boxes on each call, so the caller need not know which was open. kNone equals none
// of them and folds them all.
void InstrumentBoxes::UpdatePanelVisibility(Instrument unfolded) {
    unfolded_ = unfolded;
    for (const Instrument instrument : {kDepth, kWind, kDrift}) {
        boxes_[instrument].picture->setVisible(instrument == unfolded);
        QToolButton* button = boxes_[instrument].fold_button;
        button->setIcon(Glyph(instrument == unfolded ? "collapse" : "expand"));
        button->setToolTip(
            QString(instrument == unfolded ? "Hide the %1" : "Show the %1").arg(kPictureNames[instrument]));
    }
}

void InstrumentBoxes::ShowDepth() {
    const double depth = ship_.Depth;
    // One decimal below 100, whole numbers from there: 12.34 shows as "12.3" and 123.4 as "123".
    // Without a valid depth there are dashes.
    depth_->setText(ship_.DepthValid > 0 ? Format(depth < 100 ? "%.1f" : "%.0f", depth) : "---");
}

// Runs from Refresh and directly after a click on either wind button, so a new unit or reference
// shows without waiting for the next second.
void InstrumentBoxes::ShowWind() {
    const QString unit = WindUnitKnots ? "kn" : "m/s";
    wind_unit_->setText(unit);
    wind_unit_->setToolTip(messages_[WindUnitKnots ? MessageText::kHintWindKnots : MessageText::kHintWindMetres]);
    // The line and the rose show the same wind, true or relative, and say which.
    const Wind wind = WindOf(ship_, wind_relative_);
    const QString reference = wind_relative_ ? "R" : "T";
    wind_direction_->setText(DirectionText(wind.direction) + ' ' + reference);
    wind_speed_->setText(WindSpeedText(ship_.WindSpeed < 0 ? -1 : wind.speed, WindUnitKnots));
    wind_reference_->setText(reference);
    rose_direction_->SetValue(DirectionText(wind.direction));
    rose_speed_->SetValue(WindSpeedText(wind.speed, WindUnitKnots));
    rose_speed_->SetUnit(unit);
    rose_->DrawWindRose(wind_relative_);
}

void InstrumentBoxes::Refresh() {
    const bool has_wind = ship_.SensorDataAge.IsAlive(SensorInput::kWind);
    boxes_[kWind].whole->setVisible(has_wind);
    // An open wind picture is folded when the sensor falls silent; when the sensor comes back, the
    // box returns folded.
    if (!has_wind && unfolded_ == kWind) UpdatePanelVisibility(kNone);
    ShowWind();
    ShowDepth();
    // A current without speed has no direction, so the set is dashed while the drift still reads
    // "0.0".
    set_->setText(ship_.CurrentDrift > 0 ? DirectionText(ship_.CurrentSet) : "---");
    drift_->setText(Format("%.1f", ship_.CurrentDrift));
    odometer_->SetValue(Format("%.1f", settings_.distance_odometer));
    // kNone is also the size of boxes_, so it must not be used as an index.
    if (unfolded_ != kNone) boxes_[unfolded_].picture->update();
}

}  // namespace kestrova
