/*
 * Lays a single line editor over the current cell and turns keys, clicks and wheel turns into
 * signals for the owner. masks_ decides which cells can be typed in and how. BeginTyping opens the
 * editor and sets typed_cell_, which stays set as long as typing lasts. Commit closes it and sends
 * changed text out as Entered, while EndTyping alone drops the text.
 */
#include "dialogs/routes/entry_grid.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace kestrova {
namespace {

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Any other mask gives an empty string, so in free text N, S, E and W are ordinary letters.
QString HemispheresOf(const QString& mask) {
    return mask == kLatitudeMask ? "NS" : mask == kLongitudeMask ? "EW" : "";
}

}  // namespace

EntryGrid::EntryGrid(const QList<TableColumn>& columns, Masks masks)
    : DataTable("Grid", columns), masks_(std::move(masks)), editor_(new QLineEdit(viewport())) {
    setSelectionBehavior(SelectItems);
    setShowGrid(true);
    editor_->setObjectName("edCell");
    editor_->setContextMenuPolicy(Qt::NoContextMenu);
    editor_->hide();
    editor_->installEventFilter(this);
}

bool EntryGrid::BeginTyping() {
    const std::optional<QString> mask = currentRow() < 0 ? std::nullopt : masks_(currentRow(), currentColumn());
    if (!mask) return false;
    scrollTo(currentIndex());
    // Entered will name this cell, even if the current cell has moved by then.
    typed_cell_ = {currentRow(), currentColumn()};
    const QString text = Cell(currentRow(), currentColumn())->text();
    editor_->setInputMask(*mask);
    editor_->setText(text.startsWith("---") ? QString() : text);
    // Free text is selected whole, so the first key replaces it. A latitude mask begins with a
    // fixed blank, and the cursor starts after it.
    mask->isEmpty() ? editor_->selectAll() : editor_->setCursorPosition(mask->startsWith(' ') ? 1 : 0);
    PlaceEditor();
    editor_->show();
    editor_->setFocus();
    return true;
}

void EntryGrid::PlaceEditor() {
    if (!typed_cell_) return;
    QRect place = visualRect(model()->index(typed_cell_->first, typed_cell_->second));
    const int needed = editor_->fontMetrics().horizontalAdvance(editor_->displayText() + "00000");
    place.setWidth(std::max(place.width(), needed));
    editor_->setGeometry(place.adjusted(0, -2, 0, 2));
}

// typed_cell_ is cleared first because setFocus takes the focus from the editor, and its FocusOut
// calls Commit, which must then find nothing to send. Otherwise Esc would still enter the text.
void EntryGrid::EndTyping() {
    typed_cell_.reset();
    if (editor_->hasFocus()) setFocus();
    editor_->hide();
}

void EntryGrid::Commit() {
    if (!typed_cell_) return;
    const auto [row, column] = *typed_cell_;
    const bool changed = editor_->isModified();
    const QString text = editor_->displayText();
    EndTyping();
    // Sent last, from copies, as the owner may fill the cells anew in answer. setText cleared the
    // modified flag, so a cell that was only opened sends nothing.
    if (changed) Q_EMIT Entered(row, column, text);
}

/// A latitude leads on to its longitude, and that to the next latitude.
void EntryGrid::Enter() {
    const int row = currentRow();
    const int column = currentColumn();
    if (row < 0) return;
    // Read before Commit, whose Entered may change the rows. From a latitude in row 2, column 3,
    // Enter goes to row 2, column 4, and from there to row 3, column 3.
    const std::optional<QString> mask = masks_(row, column);
    Commit();
    Q_EMIT Visited(row);
    if (mask == kLatitudeMask) setCurrentCell(row, column + 1);
    if (mask == kLongitudeMask && row + 1 < rowCount()) setCurrentCell(row + 1, column - 1);
}

bool EntryGrid::TakeEditorKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Escape) {
        EndTyping();
    } else if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) {
        // The key is used up here, so an arrow ends the typing but leaves the current cell where
        // it is.
        Commit();
    } else if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
        focusNextPrevChild(key.key() == Qt::Key_Tab);
    } else if (key.text().size() == 1 && HemispheresOf(editor_->inputMask()).contains(key.text().toUpper())) {
        // The hemisphere letter is the mask's last character and completes the entry from any
        // cursor position: a latitude shows 14 characters, so the letter goes in at 13. The text
        // is then marked as modified, so that Commit sends it.
        editor_->setCursorPosition(static_cast<int>(editor_->displayText().size()) - 1);
        editor_->insert(key.text());
        editor_->setModified(true);
        Enter();
    } else if (IsEnter(key)) {
        Enter();
    } else {
        return false;
    }
    return true;
}

bool EntryGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_) return DataTable::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) Commit();
    return event->type() == QEvent::KeyPress && TakeEditorKey(*static_cast<QKeyEvent*>(event));
}

void EntryGrid::keyPressEvent(QKeyEvent* event) {
    if (IsTyping()) return;  // A key that the editor had no use for.
    const bool printable = !event->text().isEmpty() && event->text().front().isPrint();
    if (event->key() == Qt::Key_Insert) {
        Q_EMIT InsertWanted(currentRow());
    } else if (event->key() == Qt::Key_Delete) {
        Q_EMIT DeleteWanted(currentRow());
    } else if (IsEnter(*event)) {
        Enter();
    } else if (printable || event->key() == Qt::Key_Backspace) {
        // The key that opened the editor is passed on to it, or the first character typed would be
        // lost.
        if (BeginTyping()) QCoreApplication::sendEvent(editor_, event);
    } else {
        DataTable::keyPressEvent(event);
        // At the table's edge an arrow must not go on to pan the chart.
        if (event->key() < Qt::Key_Home || event->key() > Qt::Key_PageDown) return;
    }
    event->accept();
}

// Counts the cells row by row and skips those without a mask. With 6 columns, Tab from row 1,
// column 5 is cell 11 and tries 12, which is row 2, column 0. The result is true even at the
// table's ends, so Tab does not take the focus out of it.
bool EntryGrid::focusNextPrevChild(bool next) {
    Commit();
    const int step = next ? 1 : -1;
    const int from_row = currentRow();
    for (int cell = from_row * columnCount() + currentColumn() + step; cell >= 0 && cell < rowCount() * columnCount();
         cell += step) {
        const int row = cell / columnCount();
        if (!masks_(row, cell % columnCount())) continue;
        setCurrentCell(row, cell % columnCount());
        if (row != from_row) Q_EMIT Visited(row);
        break;
    }
    return true;
}

void EntryGrid::mousePressEvent(QMouseEvent* event) {
    // The cell is found before Commit, as the owner may rebuild the rows on Entered.
    const QModelIndex cell = indexAt(event->pos());
    const int row = cell.row();
    const int column = cell.column();
    Commit();
    DataTable::mousePressEvent(event);
    if (row >= 0) Q_EMIT Pressed(row, column, event->button());
}

void EntryGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click that starts no typing counts as one more press, so quick clicking loses none.
    if (event->button() != Qt::LeftButton || !BeginTyping()) mousePressEvent(event);
}

void EntryGrid::wheelEvent(QWheelEvent* event) {
    // Only over the current cell: scrolling through a long route must never change a value.
    const bool steps = hasFocus() && indexAt(event->position().toPoint()) == currentIndex() && currentRow() >= 0 &&
                       masks_(currentRow(), currentColumn()) == QString() && event->angleDelta().y() != 0;
    // Just a free-text cell has an empty mask, so positions and closed cells scroll instead.
    if (steps) {
        Q_EMIT WheelTurned(currentRow(), currentColumn(), event->angleDelta().y() > 0);
    } else {
        DataTable::wheelEvent(event);
    }
    event->accept();
}

void EntryGrid::scrollContentsBy(int dx, int dy) {
    // The table scrolls first, because PlaceEditor asks for the cell's new place.
    DataTable::scrollContentsBy(dx, dy);
    PlaceEditor();
}

}  // namespace kestrova
