/// The list of received NAVTEX messages, along the foot of the chart.
#pragma once

#include <vector>

#include "geo/position.h"
#include "widgets/windows/floating_window.h"

class QCheckBox;
class QRadioButton;

namespace kestrova {

class AlarmManager;
class Clock;
class DataTable;
class NavtexMessagePanel;
struct NavtexState;
struct OwnShipState;
struct Requests;
struct Settings;

struct NavtexContext {
    NavtexState& navtex;
    Settings& settings;
    const OwnShipState& ship;
    Requests& requests;
    AlarmManager& alerts;
    const Clock& clock;
};

/// While it is hidden and NAVTEX is on, a caution tells that the chart does not show every message.
class TNavtexDlg : public FloatingWindow {
    Q_OBJECT

public:
    TNavtexDlg(PanelHost& host, const NavtexContext& context);

    /// The tool button: NAVTEX on the chart, and this window with it.
    void NavtexBtnClick(bool down);
    /// After a message has been stored, or a station selected.
    void UpdateList();
    /// Shows the window with the message at this index of the ring, if that is listed.
    void OpenMessage(int index);

Q_SIGNALS:
    void CentreWanted(kestrova::GeoPoint position);
    /// On hiding, when messages have been read, kept or given a note.
    void SaveWanted();
    /// The operator has chosen a message: the bridge watch alarm starts its count again.
    void OperatorActive();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// Check boxes for the bits of a setting, of which one at least stays checked.
    struct CheckList {
        int& mask;
        std::vector<QCheckBox*> boxes;
    };

    QWidget* MakeCheckList(CheckList& list, const QString& name, const QStringList& captions, int fallback,
                           const QString& hint);
    QLayout* MakeAgeChoice();
    void FormShow();
    void FormHide();
    void FilterChanged();
    void Select(int index);
    void ShowText(bool shown);
    void GridMouseDown(int row);
    void FillGrid();
    void btnKeepClick();
    void btnChartClick();
    void AddNote(const QString& note);

    const NavtexContext context_;
    CheckList subjects_;
    CheckList frequencies_;
    QRadioButton* new_;
    QRadioButton* hours_66_;
    QRadioButton* all_;
    DataTable* grid_ = nullptr;
    NavtexMessagePanel* panel_;
    std::vector<int> listed_;    ///< The ring index of each row.
    int last_pressed_row_ = -1;  ///< A second press there shows or hides the text.
    bool changed_ = false;
};

}  // namespace kestrova
