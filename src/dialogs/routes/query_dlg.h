/// The window that tells of one user object, route point or track point, and in which it is named and annotated.
#pragma once

#include "dialogs/routes/route_window_context.h"
#include "userdata/objects/object_details.h"
#include "widgets/windows/floating_window.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTimeEdit;

namespace kestrova {

class LanguageFile;
class NumberField;
class TObjPic;

/// The width of the on-screen keyboards: a quarter of the screen, and never too narrow to hit the keys.
int ObjectKeyboardWidth(int screen_width);

/// Edits are stored when it hides or turns to something else. `click` is where "Query chart" looks, and where a
/// critical point goes on a leg.
class TQueryDlg : public FloatingWindow {
    Q_OBJECT

public:
    TQueryDlg(PanelHost& host, const RouteWindowContext& context, TObjPic& viewer);

    /// Anything stored but a route. `point_index` counts a track's points from 0.
    void ShowObject(std::int32_t id, GeoPoint click, int point_index = 0);
    /// `index` is that of the waypoint, of the waypoint that the leg leaves, or of the critical point. Waypoint 0
    /// opens on the route's own name and tags.
    void ShowRoute(RouteSlot slot, RoutePart part, int index, GeoPoint click);
    /// Whatever has this id, at its stored point with this number; 0 is the object as a whole. A route must be in
    /// one of the buffers.
    void ShowStored(std::int32_t id, int point_number, std::optional<GeoPoint> click = {});
    /// A point of the track that is only in memory.
    void ShowTrackPoint(const OwnTrackPoint& point, int index, bool secondary);
    /// Which letters the on-screen keyboard has.
    void SetNorwegian(bool norwegian);
    /// Takes the two captions of the picture button.
    void Translate(const LanguageFile& file);

Q_SIGNALS:
    void ChartQueryWanted(kestrova::GeoPoint position);
    /// A route's name, note, warning or critical point has changed.
    void RouteEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayOut();
    void FormResize();
    void Connect();
    void WpBtnClick();
    void QueryBtnClick();
    void OKBtnClick();
    /// Stores what was edited and gives the chart back its focus.
    void FormHide();
    void Open(const DetailSubject& subject, GeoPoint click);
    void FormActivate();
    /// The caption and data text only: what the operator is typing stays.
    void RefreshData();
    void ShowRouteInfo(bool shown);
    void FillControls();
    void ckWarningClick();
    ObjectDetails Entered() const;
    void BuildInfoText();
    /// Stores what the window holds and goes on showing it.
    void StoreNow();
    void FileBtnClick();
    void SetPicture(const QString& path);
    /// The course and time of a stored track's point are marked on the chart while it is shown.
    void MarkTrackPoint();

    RouteWindowContext context_;
    TObjPic& viewer_;
    DetailStore store_;
    std::optional<DetailSubject> subject_;  ///< None for a point that is only in memory.
    ObjectDetails details_;                 ///< As they are stored.
    QString picture_;
    GeoPoint click_;

    QLineEdit* name_;
    QLabel* data_;
    QCheckBox* warning_;
    QRadioButton* minutes_;
    QRadioButton* miles_;
    NumberField* warning_value_;
    QCheckBox* fill_;
    QTimeEdit* time_;
    QPlainTextEdit* note_;
    QWidget* route_info_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* owner_;
    QLineEdit* tag_;
    QPushButton* picture_button_;
    QString add_picture_;
    QString show_picture_;
    QPushButton* route_button_;
    QPushButton* query_button_;
    QWidget* english_keys_;
    QWidget* norwegian_keys_;
};

}  // namespace kestrova
