/// `pnScroll`: eight arrows that move the chart by half a window, and "AUTO", which lets it follow own ship again.
#pragma once

#include "widgets/windows/floating_panel.h"

namespace kestrova {

class ChartWindow;
class CommandTable;
class ZoomController;
struct OwnShipState;

/// The eight directions of the arrows, clockwise from north-west.
enum class ScrollStep { kNorthWest, kNorth, kNorthEast, kEast, kSouthEast, kSouth, kSouthWest, kWest };

class ScrollPad : public FloatingPanel {
public:
    ScrollPad(PanelHost& host, ZoomController& zoom, const ChartWindow& window, CommandTable& commands,
              const OwnShipState& ship);

    /// `btnScrollNWClick` and its seven siblings: the chart is centred on that edge or corner of the window, and the
    /// pad goes.
    void Scroll(ScrollStep step);
    /// `btnScrollOffClick`: the chart follows own ship again if there is a fix, and the pad goes.
    void btnScrollOffClick();

private:
    ZoomController& zoom_;
    const ChartWindow& window_;
    CommandTable& commands_;
    const OwnShipState& ship_;
    QWidget* off_;
};

}  // namespace kestrova
