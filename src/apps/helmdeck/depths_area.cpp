/*
 * Feeds single soundings and multibeam swaths to the recorder, and puts the stored depth tiles on
 * the chart as a fixed layer. Soundings arrive by signal, while swaths wait in the sensor buffer
 * until the depth tick takes them.
 */
#include "apps/helmdeck/depths_area.h"

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/sensors_area.h"
#include "overlays/depths/seabed_painter.h"

namespace kestrova {

DepthsArea::DepthsArea(Console& console, DataArea& data, ChartArea& chart, SensorsArea& sensors)
    : recorder(data.user_data.seabed, console.settings, console.ship),
      console_(console),
      data_(data),
      sensors_(sensors) {
    connect(&sensors.news, &SensorNews::DepthSounded, this, [this](float depth) { recorder.SentenceSounding(depth); });
    console.loop.Add(Tick::kDepth, [this] { ServeSwath(); });
    console.loop.Add(Second::kCountdowns, [this] { recorder.CountDown(); });
    // New cells show at the next picture, or within five seconds.
    console.loop.Add(FiveSeconds::kDepthHistory, [this] {
        // With 120 cells drawn and 123 stored, 123 is noted and one redraw requested; the next
        // look returns early unless the count has moved again.
        if (recorder.StoredCells() == drawn_cells_) return;
        drawn_cells_ = recorder.StoredCells();
        console_.requests.RedrawPending.Set();
    });
    const SeabedTiles& tiles = data.user_data.seabed;
    chart.overlays.fixed.Add(StaticLayer::kSeabedDepths,
                             [&tiles](const PaintContext& context) { DrawSeabedDepths(context, tiles); });
}

void DepthsArea::ServeSwath() {
    if (std::optional<QByteArray>& swath = sensors_.buffers.swath) {
        // A replayed position would put the live soundings in the wrong place.
        if (!console_.choices.ReplayActive) recorder.ProcessSounderDepth(*swath);
        // Emptied during a replay as well, so that no old swath is recorded when the replay ends.
        swath.reset();
    }
    // This runs on ticks without a swath too, so a pending switch does not wait for the next one.
    if (recorder.TileSwitchPending()) recorder.SwitchTile();
    if (console_.requests.DepthCellCheckRequest.Take()) {
        data_.user_data.seabed.CheckDepthCells(console_.view.ViewGeoRect);
        console_.requests.RedrawPending.Set();
    }
}

}  // namespace kestrova
