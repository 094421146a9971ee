/*
 * Moves the manager's current forecast time from buttons, date and time pickers or a slider. These
 * inputs meet in SetForecastTime, which holds the time within the forecast, sets it in the manager
 * and shows the result in the other controls. SetupTimeControls gives the strip its range and
 * states from the loaded forecast. Times are counted in days, while the slider counts whole hours
 * from the start. Signal blockers on the pickers and `time_guard_` on the slider keep these
 * updates from coming back as new input.
 */
#include "dialogs/weather/weather_time_strip.h"

#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimeEdit>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

#include "weather/weather_manager.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr double kThreeHours = 0.125;  // Of a day.
constexpr double kHoursPerDay = 24;
constexpr int kTrackPageStep = 6;          // Hours.
constexpr int kTrackDefaultMaximum = 240;  // Ten days, until a forecast is set up.

/// A time of the strip's labels: the short date and the long time of the locale.
QString DateTimeText(DayCount time) {
    const QDateTime moment = FromDayCount(time);
    const QLocale locale;
    // The long format can carry a time zone mark; once it is removed, the blank beside it is
    // trimmed below.
    QString time_format = locale.timeFormat(QLocale::LongFormat);
    time_format.remove('t');  // The moment is marked as UTC; its reading is already local.
    return QString("%1 %2").arg(locale.toString(moment.date(), QLocale::ShortFormat),
                                moment.time().toString(time_format.trimmed()));
}

// Rounds down to a slider position: 1.5 days give 36, and 2.9 hours give 2.
int FloorHours(double days) {
    return static_cast<int>(std::floor(days * kHoursPerDay));
}

}  // namespace

WeatherTimeStrip::WeatherTimeStrip(WeatherManager2& manager, WeatherTimeLinks links)
    : manager_(manager), links_(std::move(links)) {
    prev_day_ = MakeButton("WbtnTimeStepPrevDay", "\u00AB", "Back 1 Day");
    prev_ = MakeButton("WbtnTimeStepPrev", "\u2039", "Back 3 Hours");
    next_ = MakeButton("WbtnTimeStepNext", "\u203A", "Forward 3 Hours");
    next_day_ = MakeButton("WbtnTimeStepNextDay", "\u00BB", "Forwards 1 Day");
    now_ = MakeButton("WbtnTimeNow", "Now");
    for (QPushButton* step : {prev_day_, prev_, next_, next_day_}) step->setFont(FontOf(TextStyle::kStrong));
    date_ = Named<QDateEdit>("WdtpDate");
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    time_ = Named<QTimeEdit>("WdtpTime");
    time_->setDisplayFormat("HH:mm");
    // Until a forecast is loaded the pickers stand, greyed, at this hour rather than at a date of no meaning.
    if (links_.now) {
        const QDateTime now = links_.now();
        date_->setDate(now.date());
        time_->setTime(QTime(now.time().hour(), 0));
    }
    track_ = MakeSlider("WtbTime", 0, kTrackDefaultMaximum);
    track_->setTickPosition(QSlider::NoTicks);
    track_->setSingleStep(1);
    track_->setPageStep(kTrackPageStep);
    start_label_ = MakeCaption("WlblStartTime");
    end_label_ = MakeCaption("WlblEndTime");
    end_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(prev_day_, &QPushButton::clicked, this, [this] { StepTime(-1.0); });
    connect(prev_, &QPushButton::clicked, this, [this] { StepTime(-kThreeHours); });
    connect(next_, &QPushButton::clicked, this, [this] { StepTime(kThreeHours); });
    connect(next_day_, &QPushButton::clicked, this, [this] { StepTime(1.0); });
    // The time read into `t` is not used; the call only checks that the manager has a current
    // time.
    connect(now_, &QPushButton::clicked, this, [this] {
        if (!manager_.IsDataLoaded()) return;
        if (DayCount t = 0; manager_.GetCurrentTime(t) != WeatherResult::kOk) return;
        SetForecastTime(false, ToDayCount(links_.now()));
    });
    // The pickers and the slider also signal changes made by code, so code that sets them has to
    // block or guard them first.
    connect(date_, &QDateEdit::dateChanged, this, &WeatherTimeStrip::PickerChanged);
    connect(time_, &QTimeEdit::timeChanged, this, &WeatherTimeStrip::PickerChanged);
    connect(track_, &QSlider::valueChanged, this, &WeatherTimeStrip::TrackBarChanged);

    setObjectName("PanelTimeControl");
    setLayout(Column({
        Row({prev_day_, prev_, date_, time_, now_, next_, next_day_}),
        track_,
        Row({start_label_, kStretch, end_label_}),
    }));
    layout()->setContentsMargins(0, 0, 0, 0);
}

// Without data the whole strip is greyed. If one of the three times cannot be read, the controls
// stay as they were.
void WeatherTimeStrip::SetupTimeControls() {
    const std::initializer_list<QWidget*> strip{prev_day_, prev_,     date_,  time_,        now_,
                                                next_,     next_day_, track_, start_label_, end_label_};
    if (!manager_.IsDataLoaded()) {
        for (QWidget* control : strip) control->setEnabled(false);
        return;
    }
    DayCount start = 0, end = 0, current = 0;
    if (manager_.GetStartTime(start) != WeatherResult::kOk || manager_.GetEndTime(end) != WeatherResult::kOk ||
        manager_.GetCurrentTime(current) != WeatherResult::kOk) {
        return;
    }
    if (links_.route_button_down && links_.route_button_down() && links_.planned_positions) {
        links_.planned_positions(manager_.GetCurrentVariantTime());
    }
    start_label_->setText(DateTimeText(start));
    end_label_->setText(DateTimeText(end));
    ShowTimeInPickers(current);
    // The guard covers both calls, since a lower maximum can itself move the slider and signal a
    // change.
    time_guard_ = true;
    // A forecast of 61.5 hours gives positions 0 to 61; the last half hour is reached through the
    // special case in TrackBarChanged.
    track_->setMaximum(std::max(0, FloorHours(end - start)));
    track_->setValue(FloorHours(current - start));
    time_guard_ = false;
    // A forecast with a single time leaves nothing to choose, so only its two labels stay enabled.
    if (start == end) {
        for (QWidget* control : {prev_day_, prev_, next_, next_day_}) control->setEnabled(false);
        for (QWidget* control : std::initializer_list<QWidget*>{date_, time_, now_, track_}) control->setEnabled(false);
        start_label_->setEnabled(true);
        end_label_->setEnabled(true);
        return;
    }
    const DayCount now = ToDayCount(links_.now());
    for (QWidget* control : std::initializer_list<QWidget*>{date_, time_, track_, start_label_, end_label_}) {
        control->setEnabled(true);
    }
    // "Now" can be pressed only if the present lies within the forecast, both ends included.
    now_->setEnabled(start <= now && now <= end);
    prev_day_->setEnabled(current != start);
    prev_->setEnabled(current != start);
    next_->setEnabled(current != end);
    next_day_->setEnabled(current != end);
}

// `from_track_bar` says that the slider already stands where the user put it. A time outside the
// forecast is moved to the nearer end.
void WeatherTimeStrip::SetForecastTime(bool from_track_bar, DayCount time) {
    if (!manager_.IsDataLoaded()) return;
    DayCount start = 0, end = 0, current = 0;
    if (manager_.GetStartTime(start) != WeatherResult::kOk || manager_.GetEndTime(end) != WeatherResult::kOk ||
        manager_.GetCurrentTime(current) != WeatherResult::kOk) {
        return;
    }
    // Compared before the clamp, so a time at or beyond an end greys the steps in that direction.
    const bool at_start = time <= start;
    const bool at_end = time >= end;
    // std::clamp needs an upper bound that is not below the lower one, hence the inner maximum.
    time = std::clamp(time, start, std::max(start, end));
    prev_day_->setEnabled(!at_start);
    prev_->setEnabled(!at_start);
    next_->setEnabled(!at_end);
    next_day_->setEnabled(!at_end);
    if (manager_.SetCurrentTime(time, true) != WeatherResult::kOk) return;
    // Called after the manager has taken the time, so a listener that asks for the current time
    // gets the new one.
    if (links_.time_shown) links_.time_shown();
    if (links_.route_button_down && links_.route_button_down() && links_.planned_positions) {
        links_.planned_positions(manager_.GetCurrentVariantTime());
    }
    ShowTimeInPickers(time);
    // The slider is not set again after its own move: dividing by 24 and flooring can lose an hour
    // to rounding and would pull it back.
    if (!from_track_bar) {
        time_guard_ = true;
        track_->setValue(FloorHours(time - start));
        time_guard_ = false;
    }
}

// Without the blockers, setDate would run PickerChanged while the time box still held the old
// time, and a mixed moment would be sent to the manager.
void WeatherTimeStrip::ShowTimeInPickers(DayCount time) {
    const QDateTime moment = FromDayCount(time);
    const QSignalBlocker date_blocker(date_);
    const QSignalBlocker time_blocker(time_);
    date_->setDate(moment.date());
    time_->setTime(moment.time());
}

// Steps from the manager's time, not from the rounded slider. A step past an end stops there: a
// day back from two hours after the start gives the start.
void WeatherTimeStrip::StepTime(double days) {
    if (!manager_.IsDataLoaded()) return;
    DayCount current = 0;
    if (manager_.GetCurrentTime(current) != WeatherResult::kOk) return;
    SetForecastTime(false, current + days);
}

void WeatherTimeStrip::PickerChanged() {
    if (!manager_.IsDataLoaded()) return;
    if (DayCount t = 0; manager_.GetCurrentTime(t) != WeatherResult::kOk) return;
    // The pickers show the reading of a moment marked as UTC, so it is marked the same way here; a
    // local zone would shift the time.
    SetForecastTime(false, ToDayCount(QDateTime(date_->date(), time_->time(), QTimeZone::utc())));
}

void WeatherTimeStrip::TrackBarChanged() {
    if (time_guard_ || !manager_.IsDataLoaded()) return;
    DayCount start = 0, end = 0, current = 0;
    if (manager_.GetStartTime(start) != WeatherResult::kOk || manager_.GetEndTime(end) != WeatherResult::kOk ||
        manager_.GetCurrentTime(current) != WeatherResult::kOk) {
        return;
    }
    const int position = track_->value();
    DayCount time = start + position / kHoursPerDay;
    // The ends use the exact times. With 61.5 hours, position 61 gives the end itself and not hour
    // 61, so the forward buttons are greyed there. If the maximum is 0, the start is taken.
    if (position == 0) {
        time = start;
    } else if (position == track_->maximum()) {
        time = end;
    }
    SetForecastTime(true, time);
}

}  // namespace kestrova
