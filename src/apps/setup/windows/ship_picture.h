/// The ship from above, with her sensors where the settings put them.
#pragma once

#include <QWidget>

#include "core/settings/settings.h"

namespace kestrova {

class ShipPicture : public QWidget {
public:
    explicit ShipPicture(const Settings& settings);

    /// Where a point of the ship lies in a hull of 58 x 145, bow up. A ship without length or beam counts as 1 m.
    static QPoint MarkerPosition(const Settings& settings, int from_bow, int to_starboard);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawShipMarkers(QPainter& painter) const;

    const Settings& settings_;
};

}  // namespace kestrova
