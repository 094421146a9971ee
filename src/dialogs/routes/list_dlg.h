/// The points of the line or route being drawn or edited, as a list in which positions can be typed.
#pragma once

#include <functional>
#include <vector>

#include "dialogs/routes/route_window_context.h"
#include "userdata/routes/position_text.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {

class EntryGrid;
class VideoReturnKeys;

/// It follows the database by itself, and keeps SelectedObjectId, DrawPointCount and FirstDrawPoint true to what is
/// typed.
class TListDlg : public FloatingWindow {
    Q_OBJECT

public:
    TListDlg(PanelHost& host, const RouteWindowContext& context);

    void Refresh();
    /// While the bridge display shows another video source a key only brings the chart back: `switch_back` does
    /// that, and is false when the chart was showing already.
    void SetVideoReturn(std::function<bool()> switch_back);

Q_SIGNALS:
    /// The first typed position has created a line or route, which can now be named.
    void ObjectBegun(std::int32_t id);
    void RouteEdited();

private:
    /// Empty last row, cursor in its latitude.
    void FormShow();
    /// As high as its rows, up to the chart's height; then it scrolls.
    void FormResize();
    /// The position masks of the two coordinate columns; the number column is not typed in.
    static std::optional<QString> GridGetEditMask(int row, int column);
    /// Insert puts a point before the row's, Delete removes the row's; neither touches the first point.
    void GridKeyDown(int row, Qt::Key key);
    bool ListsRoute() const;
    std::vector<GeoPoint> Points() const;
    void ApplyRow(int row, int column, const QString& text);
    void SetPoint(int row, GeoPoint position);
    void InsertPoint(int row);
    void DeletePoint(int row);
    /// A change that cannot be stored is told as a point that could not be saved, and the data set is rebuilt.
    void Store(const std::function<void()>& change);
    void ChangeRoute(const std::function<bool(R_typ&)>& change);
    void ChangeLine(const std::function<void(std::vector<MinutePoint>&)>& change);

    RouteWindowContext context_;
    EntryGrid* grid_;
    PartialPosition new_point_;  ///< What has been typed in the last, empty row.
    VideoReturnKeys* video_return_;
};

}  // namespace kestrova
