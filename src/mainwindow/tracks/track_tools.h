/// What a click does to a track.
#pragma once

#include "mainwindow/objects/object_tool.h"

namespace kestrova {

enum class TrackAction { kNone, kDelete, kCut, kColour };

/// Deletes, cuts or recolours each stored track that is clicked, until a right click.
class TrackEditTool : public ObjectTool {
public:
    explicit TrackEditTool(const EditingContext& context) : ObjectTool(context) {}

    void Arm(TrackAction action);

    ClickResult Click(const ChartClick& click) override;
    std::optional<PointerShape> Shape() const override;
    void Cancel() override { Arm(TrackAction::kNone); }

private:
    TrackAction Action() const;
};

/// Answers a query with a point of the ring. Repeated clicks step through points that lie close together.
class OwnTrackQueryTool : public ObjectTool {
public:
    using ShowPoint = std::function<void(const OwnTrackPoint& point, int slot)>;

    OwnTrackQueryTool(const EditingContext& context, ShowPoint show) : ObjectTool(context), show_(std::move(show)) {}

    ClickResult Click(const ChartClick& click) override;

private:
    ShowPoint show_;
    int shown_slot_ = -1;
};

}  // namespace kestrova
