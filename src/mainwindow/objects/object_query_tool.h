/// The first question that a query click asks: is one of the operator's own objects here?
#pragma once

#include <QObject>

#include "mainwindow/objects/object_tool.h"

namespace kestrova {

/// Repeated clicks step through objects that lie on each other. Where there is none, the next query tool is asked.
class ObjectQueryTool : public QObject, public ObjectTool {
    Q_OBJECT

public:
    explicit ObjectQueryTool(const EditingContext& context) : ObjectTool(context) {}

    ClickResult Click(const ChartClick& click) override;
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
    std::optional<PointerShape> Shape() const override;

Q_SIGNALS:
    /// `point_number` is that of the stored point that was hit, and 0 for the object as a whole. For a route's leg,
    /// `InteractionState::HitLegIndex` has its index in the buffer; `SecondGeo` is always where the click was.
    void ObjectInfoWanted(std::int32_t id, int point_number);
    void ObjectInfoDismissed();
    /// By the right button.
    void QueryEnded();

private:
    struct Found {
        std::int32_t id = 0;
        int point_number = 0;
        int leg = -1;
    };

    /// In the order in which they are shown.
    std::vector<Found> ObjectsAt(const ChartPoint& point) const;
    std::optional<Found> RouteAt(const ChartPoint& point, const R_typ& route) const;

    std::int32_t LastQueriedId = 0;
};

}  // namespace kestrova
