/*
 * Keeps a list of commands in step with the rows of a combo box, so that a row's index finds its
 * command. Row 0 is the title, whose command does nothing.
 */
#include "mainwindow/pages/command_menu.h"

#include <QAbstractItemView>
#include <QListView>

#include "core/language/language_file.h"

namespace kestrova {

CommandMenu::CommandMenu(const QString& name, const QString& title_key, const QString& title) {
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    Add(title_key, title, [] {});
    connect(this, &QComboBox::activated, this, [this](int index) {
        // The title is back before the command runs, however long that takes.
        setCurrentIndex(0);
        const auto* list = qobject_cast<QListView*>(view());
        // Hiding a row affects the drop-down list alone; the box can still reach the row without
        // opening it, as with the wheel.
        if (list && list->isRowHidden(index)) return;
        entries_.at(index).command();
    });
}

int CommandMenu::Add(const QString& key, const QString& caption, std::function<void()> command) {
    entries_.push_back({key, caption, std::move(command)});
    addItem(caption);
    FitListToEntries();
    return count() - 1;
}

void CommandMenu::SetShown(int index, bool shown) {
    auto* list = qobject_cast<QListView*>(view());
    // Acts only on a difference: a row that is hidden and is to be shown, or the reverse.
    if (list && list->isRowHidden(index) == shown) list->setRowHidden(index, !shown);
}

void CommandMenu::Translate(const LanguageFile& file) {
    // The lookup starts from the caption given to Add, not from the text on display, so the
    // language can be changed repeatedly.
    for (int index = 0; const Entry& entry : entries_)
        setItemText(index++, file.Text("MenuSetup", entry.key, entry.caption));
    FitListToEntries();
}

void CommandMenu::FitListToEntries() {
    // The list that drops down may be wider than the box, so that no entry is cut short.
    constexpr int kRoom = 24;
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + kRoom);
}

}  // namespace kestrova
