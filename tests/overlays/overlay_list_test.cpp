#include "overlays/overlay_list.h"

#include "drawing_canvas.h"

namespace kestrova {
namespace {

class OverlayListTest : public DrawingCanvas {};

// The chart box paints the tool overlays and the own-ship layer as two ranges: every layer must fall in one of them,
// once, in the order of the layers.
TEST_F(OverlayListTest, RangesPaintTheirOwnLayersInOrder) {
    OverlayList<MovingLayer> list;
    std::vector<MovingLayer> painted;
    for (const MovingLayer layer : {MovingLayer::kPointerTip, MovingLayer::kInstruments, MovingLayer::kLiveTrack,
                                    MovingLayer::kToolPreviews, MovingLayer::kTargets}) {
        list.Add(layer, [&painted, layer](const PaintContext&) { painted.push_back(layer); });
    }
    Paint([&list](const PaintContext& context) {
        list.Paint(context, MovingLayer::kInstruments, MovingLayer::kToolPreviews);
        list.Paint(context, MovingLayer::kLiveTrack, MovingLayer::kPointerTip);
    });
    EXPECT_EQ(painted, (std::vector{MovingLayer::kInstruments, MovingLayer::kToolPreviews, MovingLayer::kLiveTrack,
                                    MovingLayer::kTargets, MovingLayer::kPointerTip}));

    painted.clear();
    Paint([&list](const PaintContext& context) { list.Paint(context, MovingLayer::kTargets, MovingLayer::kTargets); });
    EXPECT_EQ(painted, std::vector{MovingLayer::kTargets});
}

}  // namespace
}  // namespace kestrova
