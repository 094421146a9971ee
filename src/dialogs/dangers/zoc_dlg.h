/// Explains the zones of confidence: how far each category of survey can be trusted.
#pragma once

#include <QPointer>
#include <array>

#include "widgets/windows/floating_window.h"

class QScrollArea;
class QPainter;
class QStyleOptionViewItem;
class QModelIndex;

namespace kestrova {

class DataTable;

inline constexpr int kZocColumns = 5;

/// The widths of the table's columns in a window so wide. The first three keep their width, or what their texts need
/// when that is more; of the two long ones, one has a width of its own and the other takes what is left.
std::array<int, kZocColumns> ZocColumnWidths(int window_width, int grid_width, int scroll_bar_width,
                                             const std::array<int, 3>& needed = {});

/// It stands along the bottom of the chart, beside the legend when that shows, as wide as the room there.
class TZocDlg : public FloatingWindow {
public:
    explicit TZocDlg(PanelHost& host);

    /// The window that it stands beside while that shows: the chart legend, which opens it.
    void SetNeighbour(const QWidget* neighbour) { neighbour_ = neighbour; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    /// Esc does what Close does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void FormResize();
    /// Row -1 is the heading. While a note shows, a click only takes it away.
    void sgZocMouseDown(int row, int column);
    void PlaceNote(bool narrow);
    void MemoInfoClick();
    void ButtonCloseClick();
    /// The heading row and the categories are drawn as headings, every other cell on the window's colour.
    void sgZocDrawCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const;

    DataTable* grid_;
    QScrollArea* panel_;
    QLabel* note_;
    QPointer<const QWidget> neighbour_;
};

}  // namespace kestrova
