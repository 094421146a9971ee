/// A tool bar: a button for every command that is bound, sharing out the length of the screen; what has no room
/// there is in the menu of its last button.
#pragma once

#include <QWidget>

#include "mainwindow/commands/command_table.h"

class QAction;
class QCheckBox;
class QMenu;

namespace kestrova {

/// `ToolBar1` runs along the top, `ToolBar2` down the left edge.
class ToolBar : public QWidget {
    Q_OBJECT

public:
    ToolBar(CommandTable& commands, Qt::Orientation orientation, QWidget* parent);

    /// Across the bar.
    int Thickness() const;
    /// Ticked, the bar gives its room to the chart.
    QCheckBox* HideBox() const { return hide_box_; }
    /// The commands that have no room on the bar, in its order: they are the entries of its More menu.
    QList<QAction*> Overflow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Item {
        const CommandSpec& spec;
        QWidget* button;
        QWidget* rule;  ///< Before the button, if it starts a group.
    };

    void FitButtons();
    /// A right click on an entry of the More menu runs the command's own right click and closes the menu; on an
    /// entry without one it does nothing, as on its button.
    void RightClickEntry(QAction* entry);
    /// The bar's buttons and rules as they are shown now need no more than this length.
    bool Fits(int length) const;
    void ShowRules();

    CommandTable& commands_;
    bool vertical_;
    std::vector<Item> items_;
    QAction* more_action_;
    QMenu* more_menu_;
    QWidget* more_button_ = nullptr;
    QWidget* more_rule_ = nullptr;
    QCheckBox* hide_box_;
};

}  // namespace kestrova
