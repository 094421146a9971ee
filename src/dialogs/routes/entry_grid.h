/// A table whose cells are typed into in place, worked from the keyboard as a spreadsheet is.
#pragma once

#include <functional>
#include <optional>

#include "widgets/controls/data_table.h"

class QLineEdit;

namespace kestrova {

inline constexpr const char* kLatitudeMask = " 99° 99.999' >a;_";
inline constexpr const char* kLongitudeMask = "999° 99.999' >a;_";

/// It keeps nothing that is typed: its owner applies Entered and fills the cells anew.
class EntryGrid : public DataTable {
    Q_OBJECT

public:
    /// A cell's input mask, empty for free text; nothing for a cell that cannot be typed in.
    using Masks = std::function<std::optional<QString>(int row, int column)>;

    EntryGrid(const QList<TableColumn>& columns, Masks masks);

    bool IsTyping() const { return typed_cell_.has_value(); }
    /// Ends the typing, if any, with Entered when the text has changed.
    void Commit();

Q_SIGNALS:
    void Entered(int row, int column, const QString& text);
    void InsertWanted(int row);
    void DeleteWanted(int row);
    void Pressed(int row, int column, Qt::MouseButton button);
    void WheelTurned(int row, int column, bool up);
    /// The keyboard has finished an entry in this row, or has moved to it.
    void Visited(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool BeginTyping();
    void EndTyping();
    bool TakeEditorKey(const QKeyEvent& key);
    void Enter();
    void PlaceEditor();

    Masks masks_;
    QLineEdit* editor_;
    std::optional<std::pair<int, int>> typed_cell_;
};

}  // namespace kestrova
