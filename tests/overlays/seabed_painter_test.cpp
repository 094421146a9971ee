/*
 * Checks that depths still waiting to be written look the same on the chart as they do once read
 * back from disk. The test holds the disk, records soundings, draws while the writer is stuck,
 * then releases the disk, closes the data and draws again from a freshly opened store.
 */
#include "overlays/depths/seabed_painter.h"

#include "core/state/own_ship_state.h"
#include "drawing_canvas.h"
#include "platform/clock.h"
#include "userdata/depths/depth_recorder.h"
#include "userdata/held_disk.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

class SeabedPainterTest : public DrawingCanvas {
protected:
    SeabedPainterTest() {
        settings.SeabedDatabaseOn = true;
        settings.DepthRecordingOn = true;
        view.ZoomLevel = 5;  // Dots.
    }

    /// Soundings in a row across the middle of the picture, and one far away, which hands their tile to the writer.
    void Record(UserData& data) {
        DepthRecorder recorder(data.seabed, settings, ship);
        // Gives 41 soundings with depths from 10 to 50, spaced 10 pixels across and 3 down, from
        // 200 pixels left of the middle to 200 right.
        for (int step = -20; step <= 20; ++step) {
            recorder.RecordSounding(viewport.ToGeo(QPointF(kMiddle) + QPointF(step * 10, step * 3)), 30 + step);
        }
        recorder.RecordSounding(ToGeoPoint(LatLon{50, 11}), 30);
    }
    QImage Drawn(const SeabedTiles& tiles) {
        Paint([&](const PaintContext& context) { DrawSeabedDepths(context, tiles); });
        return image;
    }

    TempFolder folder;
    ManualClock clock;
    OwnShipState ship;
};

TEST_F(SeabedPainterTest, ATileHandedToTheWriterIsDrawnAtOnceAsTheFileWillShowIt) {
    HeldDisk disk;  // Before the files are opened.
    QImage held;
    {
        UserData data{folder.Folder(), settings, clock};
        ASSERT_TRUE(data.Open());
        Drawn(data.seabed);  // The stored tiles are read with the first picture.
        disk.Hold();
        Record(data);
        ASSERT_TRUE(disk.SyncWaiting()) << "the tile is with the writer, which waits for the disk";
        // Counted after recording, so a higher number below can only come from reads made while
        // drawing.
        const int reads = disk.Reads();
        held = Drawn(data.seabed);
        EXPECT_FALSE(disk.WaitedTooLong()) << "the picture waited for the writer";
        EXPECT_EQ(disk.Reads(), reads) << "the picture read the files";
        // Guards the final comparison: two empty pictures would be equal as well.
        EXPECT_GT(Ink(), 100);
        // The disk must be let go before the flush and close, as the writer is still waiting for
        // it.
        disk.Release();
        data.seabed.FlushDepthTile();
        data.database.Close();
    }
    UserData again{folder.Folder(), settings, clock};
    ASSERT_TRUE(again.Open());
    EXPECT_EQ(Drawn(again.seabed), held) << "drawn from the file after a restart";
}

}  // namespace
}  // namespace kestrova
