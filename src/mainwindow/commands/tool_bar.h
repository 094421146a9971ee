/// A tool bar: a button for every command that is bound, sharing out the length of the screen.
#pragma once

#include <QWidget>

#include "mainwindow/commands/command_table.h"

class QCheckBox;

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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Item {
        const CommandSpec& spec;
        QWidget* button;
        QWidget* rule;  ///< Before the button, if it starts a group.
    };

    void HideUnavailableButtons();

    CommandTable& commands_;
    bool vertical_;
    std::vector<Item> items_;
    QCheckBox* hide_box_;
};

}  // namespace kestrova
