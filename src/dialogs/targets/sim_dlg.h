/// Makes a simulated target at the chart centre, or changes or deletes the one that the target window shows.
#pragma once

#include <QWheelEvent>
#include <cstdint>
#include <functional>

#include "geo/position.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {

class Clock;
class NumberField;
class TArpaDlg;
class TargetSlots;
struct Arpa_typ;
struct TargetTable;

class TSimDlg : public FloatingWindow {
    Q_OBJECT

public:
    TSimDlg(PanelHost& host, TArpaDlg& target_window, TargetTable& table, TargetSlots& slots, const Clock& clock,
            std::function<GeoPoint()> chart_centre);

Q_SIGNALS:
    /// A target has been made or changed.
    void TargetSet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    /// The simulated target that the target window shows, which OK changes and Delete deletes; null when OK makes a
    /// new one.
    Arpa_typ* EditedTarget() const;
    /// When the target was where its age counts from.
    std::int64_t FixTime(const Arpa_typ& target) const;
    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();
    /// One step of the speed's buttons, by the size of the speed.
    void udSpeedChangingEx(bool up);
    /// Steps the focused field by one. The speed has steps of its own, and the wheel leaves it as it is.
    void FormMouseWheel(const QWheelEvent& event);

    double Speed = 0;   ///< Knots.
    int CourseDeg = 0;  ///< Whole degrees.
    QString SpeedText;  ///< `Speed` as the field shows it.

    TArpaDlg& target_window_;
    TargetTable& table_;
    TargetSlots& slots_;
    const Clock& clock_;
    std::function<GeoPoint()> chart_centre_;

    QLabel* origin_;
    NumberField* course_;
    NumberField* speed_;
    NumberField* hours_;
    NumberField* minutes_;
    QPushButton* cancel_;
};

}  // namespace kestrova
