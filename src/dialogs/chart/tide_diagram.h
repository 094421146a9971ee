/// The curve of one day's tide, or of one day's tidal stream, at a station.
#pragma once

#include <QDateTime>
#include <QWidget>

#include "chartengine/tides/harmonic_station.h"

namespace kestrova {

class TideDiagram : public QWidget {
    Q_OBJECT

public:
    explicit TideDiagram(const QString& name);

    /// The day begins at `day_start` (UTC); its hours are labelled as the station's clock shows them, `shift_hours`
    /// behind UTC.
    void SetDay(HarmonicStationPtr station, const QDateTime& day_start, double shift_hours);
    void SetNow(const QDateTime& now);
    /// For a stream: the signed rate (flood up, ebb down) or the speed alone.
    void SetSignedRate(bool signed_rate);

Q_SIGNALS:
    /// The pointer is over the curve at that moment (UTC).
    void PointedAt(const QDateTime& time);
    void PointerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    double ValueAt(const QDateTime& time) const;
    QRectF PlotArea() const;

    HarmonicStationPtr station_;
    QDateTime day_start_;
    double shift_hours_ = 0;
    QDateTime now_;
    bool signed_rate_ = true;
    std::vector<QPointF> samples_;  ///< Hours into the day, value.
    std::vector<TideEvent> events_;
};

}  // namespace kestrova
