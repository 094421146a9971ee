/// Depth recording: the sounder's depths and the multibeam swaths into the depth tiles, and the tiles on the chart.
#pragma once

#include "apps/helmdeck/console.h"
#include "userdata/depths/depth_recorder.h"

namespace kestrova {

class ChartArea;
class DataArea;
class SensorsArea;

class DepthsArea : public QObject {
public:
    DepthsArea(Console& console, DataArea& data, ChartArea& chart, SensorsArea& sensors);

    DepthRecorder recorder;

private:
    void ServeSwath();

    Console& console_;
    DataArea& data_;
    SensorsArea& sensors_;
    int drawn_cells_ = 0;
};

}  // namespace kestrova
