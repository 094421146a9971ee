/*
 * Lays out and fills the panel to steer by on a monitored route. The constructor builds the
 * readouts, then MakeSteering and MakeEtaBox arrange them. After that Show copies a finished
 * RouteReadout into them and reckons no navigation of its own. Two small painted widgets turn the
 * lane share and the deviation angle into a bar and an arrow. Clicks either fold the panel locally
 * or leave as signals, and the owner answers through Show, ShowSpeedChoice and SetEtaListShown.
 */
#include "mainwindow/panels/waypoint_panel.h"

#include <QPainter>

#include "core/language/message_texts.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/readout.h"

namespace kestrova {

/// The lane from edge to edge, with the track in its middle. The bar reaches to where the ship is.
class CrossTrackBar : public QWidget {
public:
    CrossTrackBar() { setFixedHeight(14); }

    void SetShare(double share) {
        share_ = share;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int middle = width() / 2;
        // With the fixed height of 14 the frame runs from row 2 to row 11, two rows clear above
        // and below. A one-pixel outline is drawn one pixel beyond the rectangle's width, hence
        // the -1 on the right.
        const QRect lane = rect().adjusted(0, 2, -1, -3);
        // A share of 1 or more, on either side, is the edge of the lane or beyond it, and turns
        // the bar to the danger colour.
        const QColor ink = std::abs(share_) >= 1 ? AppliedColours()[ColourRole::kDanger] : palette().color(kAccentRole);
        const double length = middle * share_;
        // A positive share fills to the left of the middle, a negative one to the right. At width
        // 200 a share of 0.25 gives a length of 25 and fills 75 to 100; -0.25 starts at 125 with
        // width -25, which normalized() turns into 100 to 125.
        painter.fillRect(QRectF(middle - length, lane.top(), length, lane.height()).normalized(),
                         Legible(ink, palette().color(QPalette::Window)));
        painter.setPen(palette().color(kLineRole));
        painter.drawRect(lane);
        painter.fillRect(middle - 1, 0, 2, height(), palette().color(QPalette::WindowText));
    }

private:
    double share_ = 0;
};

/// Own ship's course over ground against the track, which points up.
class DeviationArrow : public QWidget {
public:
    DeviationArrow() { setFixedSize(45, 45); }

    void SetAngle(double degrees) {
        degrees_ = degrees;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The origin moves to the centre, so that the rotation below turns the arrow about its own
        // middle.
        painter.translate(QRectF(rect()).center());
        painter.setPen(palette().color(kLineRole));
        // The track is drawn before the rotation and therefore stays upright; only the arrow
        // turns.
        painter.drawLine(QPointF(0, -22), QPointF(0, 22));
        painter.rotate(degrees_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::WindowText));
        // The nose is at the top, so 0 degrees lies along the track and 90 points right. The
        // farthest corner is about 20.4 from the centre, which keeps the arrow inside the 45-pixel
        // square at every angle.
        painter.drawPolygon(QPolygonF{{0, -20}, {7, -11}, {7.5, 19}, {-7.5, 19}, {-7, -11}});
    }

private:
    double degrees_ = 0;
};

WaypointPanel::WaypointPanel(const MessageTexts& texts)
    : texts_(texts),
      route_name_(MakeLabel("pnRouteName", {}, TextStyle::kStrong)),
      course_(new Readout("txCTS", "Course")),
      distance_(new Readout("txDTGwp", "Distance", "NM")),
      cross_track_(new Readout("txXTE", "XTD", "m")),
      time_to_go_(new Readout("txTTG", "Time to go", {}, TextStyle::kValue)),
      next_course_(new Readout("txCTS2", "Next course", {}, TextStyle::kValue)),
      next_course_folded_(new Readout("txCTS2X", "Next course", {}, TextStyle::kValue)),
      deviation_(new Readout("txDev", "Deviation", {}, TextStyle::kValue)),
      bar_(Named<CrossTrackBar>("paintXTE")),
      arrow_(Named<DeviationArrow>("PaintCrs")),
      eta_waypoint_(MakeToggle("btnWpEta", "wp --- |", "Arrival times of all waypoints")),
      speed_choice_(MakeToggle("btnWpSpd", "planned spd.", "Reckon the ETA with the planned or the current speed")),
      distance_to_eta_(MakeLabel("txDTGend", {}, TextStyle::kValue)),
      eta_caption_(MakeCaption("txWpEta", {})),
      eta_(MakeLabel("txETA", {}, TextStyle::kValue)) {
    setObjectName("WpPanel");
    // The width of the text is ignored in the layout, so a long title cannot widen the panel; Show
    // shortens it to the width there is.
    route_name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // A label fills no background by itself, so a background colour in its palette would not be
    // seen without this.
    route_name_->setAutoFillBackground(true);
    QVBoxLayout* column = Column({route_name_, MakeSteering(), MakeEtaBox()});
    column->setSpacing(2);
    setLayout(column);

    OnClick(route_name_, [this] { pnRouteNameClick(); });
    eta_caption_->setToolTip("Click for ship's time, UTC or the route's time zone");
    OnClick(eta_caption_, [this] { Q_EMIT TimeBaseClicked(); });
    // The texts and boxes take no click of their own, so that it comes here wherever it falls.
    OnClick(this, [this] { WpPanelClick(); });
    connect(eta_waypoint_, &QPushButton::clicked, this, &WaypointPanel::btnWpEtaClick);
    connect(speed_choice_, &QPushButton::clicked, this, &WaypointPanel::SpeedChoiceClicked);
}

void WaypointPanel::pnRouteNameClick() {
    // A waypoint's note is only read; the route's name opens the route.
    if (!shows_note_) Q_EMIT RouteInfoWanted();
}

void WaypointPanel::btnWpEtaClick(bool down) {
    Q_EMIT EtaListWanted(down);
}

void WaypointPanel::WpPanelClick() {
    // isHidden() tells the widget's own state even while the whole panel is not on screen, which
    // isVisible() would not. One of the two rows is hidden at any time: MakeSteering starts with
    // fewer_ hidden, and each click swaps them.
    const bool fold = !more_->isHidden();
    more_->setHidden(fold);
    fewer_->setHidden(!fold);
}

QWidget* WaypointPanel::MakeSteering() {
    const auto halves = [](QWidget* left, LayoutItem right) {
        QHBoxLayout* row = Row({left, right});
        row->setContentsMargins({});
        row->itemAt(1)->setAlignment(Qt::AlignTop);
        // Equal stretches give all rows the same two columns, so the next course stays in place
        // when the panel is folded.
        row->setStretch(0, 1);
        row->setStretch(1, 1);
        return row;
    };
    more_ = Named<QWidget>("pnWpCts");
    more_->setLayout(halves(next_course_, Row({deviation_, arrow_})));
    fewer_ = Named<QWidget>("pnWpCtsX");
    fewer_->setLayout(halves(next_course_folded_, kStretch));
    fewer_->hide();

    auto* steering = Named<QWidget>("boxCTS");
    QVBoxLayout* column = Column({halves(course_, distance_), halves(cross_track_, time_to_go_), bar_, more_, fewer_});
    column->setContentsMargins({});
    column->setSpacing(2);
    steering->setLayout(column);
    return steering;
}

QWidget* WaypointPanel::MakeEtaBox() {
    for (QPushButton* button : {eta_waypoint_, speed_choice_}) {
        button->setFont(FontOf(TextStyle::kCaption));
        button->setFixedSize(96, 24);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* box = Named<QWidget>("boxETA");
    QVBoxLayout* column = Column({Row({eta_waypoint_, kStretch, distance_to_eta_, MakeCaption("txDTGendUnit", "NM")}),
                                  Row({speed_choice_, kStretch, eta_caption_, eta_})});
    column->setContentsMargins({});
    column->setSpacing(2);
    box->setLayout(column);
    return box;
}

void WaypointPanel::Show(const RouteReadout& readout) {
    route_name_->setText(route_name_->fontMetrics().elidedText(readout.title, Qt::ElideRight, route_name_->width()));
    // The exchange stores the new state and compares the old one, so the colours are touched only
    // when a name gives way to a note or the reverse. On the next line shows_note_ is already the
    // new value, which pnRouteNameClick also relies on.
    if (std::exchange(shows_note_, readout.title_is_note) != readout.title_is_note)
        shows_note_ ? SetNoticeColours(route_name_, NoticeColour::kPanel) : ResetColours(route_name_);

    course_->SetNote(readout.course_caption.trimmed());
    course_->SetValue(readout.course);
    distance_->SetValue(readout.distance_to_go);
    cross_track_->SetValue(readout.cross_track);
    cross_track_->SetUnit(readout.cross_track_unit);
    time_to_go_->SetValue(readout.time_to_go.trimmed());
    next_course_->SetValue(readout.next_course);
    next_course_folded_->SetValue(readout.next_course_folded);
    deviation_->SetValue(readout.deviation);
    bar_->SetShare(readout.lane_share);
    arrow_->SetAngle(readout.deviation_degrees);

    eta_waypoint_->setText(readout.eta_waypoint.isEmpty() ? texts_[MessageText::kFinalWaypoint] : readout.eta_waypoint);
    distance_to_eta_->setText(readout.distance_to_eta);
    eta_caption_->setText(readout.eta_caption);
    eta_->setText(readout.eta);
    // As with the title, the colour changes only when the ETA turns from a reckoned to a required
    // one or back.
    if (std::exchange(eta_is_required_, readout.eta_is_required) != readout.eta_is_required)
        eta_is_required_ ? SetTextColour(eta_, ColourRole::kBlue) : ResetColours(eta_);
}

void WaypointPanel::ShowSpeedChoice(bool current_speed) {
    speed_choice_->setText(texts_[current_speed ? MessageText::kCurrentSpeed : MessageText::kPlannedSpeed]);
    speed_choice_->setChecked(current_speed);
}

void WaypointPanel::SetEtaListShown(bool shown) {
    // setChecked does not emit clicked, so setting the button from outside does not come back as
    // EtaListWanted.
    eta_waypoint_->setChecked(shown);
}

}  // namespace kestrova
