/// The window in which a stored route, track or line is picked, and from which routes are imported and exported.
#pragma once

#include <vector>

#include "dialogs/routes/route_window_context.h"
#include "widgets/windows/floating_window.h"

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace kestrova {

class RouteFiles;

/// It marks a picked track itself. Taking up a route or a line is for whoever opened it.
class TDbObj : public FloatingWindow {
    Q_OBJECT

public:
    TDbObj(PanelHost& host, const RouteWindowContext& context, RouteFiles& files);

    /// Lists kRoute, kTrack or kLine. A route that is picked only to be deleted is neither imported nor reversed.
    void Open(ObjectKind kind, bool for_deleting = false);
    ObjectKind Kind() const { return kind_; }
    /// Takes the marked row, as the Select and Retour buttons do.
    void btnSelectClick(RouteDirection direction = RouteDirection::kForward);
    /// What the OK button does: takes the marked row and hides. False, with nothing done, when no row is marked.
    bool btnOKClick();
    /// The chart was moved or zoomed: a list sorted by the distance from the chart's centre is sorted again.
    void ChartCentreMoved();
    /// Shows the sort and search controls that the listed kind and the chosen order have, and the order's note.
    void ShowSortControls();

Q_SIGNALS:
    /// Load it into the current buffer, or merge it into what is there. After an import the window then hides.
    void RouteChosen(std::int32_t id, kestrova::RouteDirection direction);
    void LineChosen(std::int32_t id);
    /// A key was typed in the list: the officer is at the console.
    void OperatorActive();

private:
    void Connect();
    /// Sort: the list in the order chosen.
    void rbSortClick();
    void cmbSortSelect();
    /// Search: the list of what the typed text finds, from an empty text.
    void rbSearchClick();
    void cmbSearchSelect();
    void edTxtChange();
    /// A row is chosen: it is marked on the chart.
    void lbListObjSelect();
    /// Select, with the route reversed.
    void btnRetourClick();
    void btnImportClick();
    void btnExportClick();
    void ResetChoices();
    void FillSelectionList();
    /// The list is made anew when one of its objects has gone, or when the user data set was opened afresh: a row must
    /// never stand for an object that is no longer there, nor for one of another set.
    void FollowUserData();
    QStringList RouteRows();
    QStringList ObjectRows();
    void MarkRow(int row);
    void EnableButtons();
    /// The pointer is put where the operator's next click is likely to be, as the window's steps go.
    void PointAt(QPoint inside_window) const;
    void PointAt(const QWidget& control) const;
    void TakeImportedRoute(std::int32_t id);
    /// Right or Enter selects, Left selects reversed; false for a key that the list keeps.
    bool lbListObjKeyDown(const QKeyEvent& key);
    bool eventFilter(QObject* watched, QEvent* event) override;

    RouteWindowContext context_;
    RouteFiles& files_;
    QRadioButton* sort_;
    QRadioButton* search_;
    QComboBox* order_;
    QComboBox* field_;
    QLineEdit* text_;
    QLabel* order_note_;
    QListWidget* list_;
    QPushButton* select_;
    QPushButton* retour_;
    QPushButton* import_;
    QPushButton* export_;
    QPushButton* ok_;

    ObjectKind kind_ = ObjectKind::kRoute;
    bool for_deleting_ = false;
    bool route_chosen_ = false;
    std::int32_t marked_id_ = 0;
    std::vector<std::int32_t> ids_;        ///< One for each row.
    std::uint64_t listed_generation_ = 0;  ///< Of the database, when the list was filled.
};

}  // namespace kestrova
