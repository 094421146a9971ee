/// The window that chooses which of the mariner's symbols and lines are shown, and leads on to editing them.
#pragma once

#include "dialogs/routes/route_window_context.h"
#include "widgets/windows/floating_window.h"

class QCheckBox;
class QListWidget;
class QRadioButton;

namespace kestrova {

class DateField;

/// It hides itself before each of its signals.
class TSymbDlg : public FloatingWindow {
    Q_OBJECT

public:
    TSymbDlg(PanelHost& host, const RouteWindowContext& context);

    /// "Show all" is chosen: no filter hides a mark just placed.
    void ShowAll();

Q_SIGNALS:
    /// Finish whichever other editing bar is open, and show this one.
    void SymbolBarWanted();
    void LineBarWanted();
    /// Hide both bars, and let the symbol button up.
    void HideWanted();
    void LinePickWanted();
    void LineListingWanted();

private:
    QWidget* MakeFilter();
    DateField* MakeDate(const QString& name, double& setting);
    QPushButton* MakeExit(QPushButton* button, void (TSymbDlg::*signal)());
    void Fill();
    void TakeKinds(QCheckBox* clicked);
    void TakeColours();

    RouteWindowContext context_;
    QRadioButton* all_;
    QRadioButton* selection_;
    QCheckBox* symbols_;
    QCheckBox* lines_;
    QCheckBox* show_date_;
    QListWidget* colours_;
    DateField* from_;
    DateField* to_;
    DateField* after_;
    QWidget* filter_;
    QPushButton* print_;
};

}  // namespace kestrova
