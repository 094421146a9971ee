#include "mainwindow/pages/command_menu.h"

#include <QAbstractItemView>

#include "core/language/language_file.h"

namespace kestrova {

CommandMenu::CommandMenu(const QString& name, const QString& title_key, const QString& title) {
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    Add(title_key, title, [] {});
    connect(this, &QComboBox::activated, this, [this](int index) {
        setCurrentIndex(0);
        entries_.at(index).command();
    });
}

void CommandMenu::Add(const QString& key, const QString& caption, std::function<void()> command) {
    entries_.push_back({key, caption, std::move(command)});
    addItem(caption);
    FitListToEntries();
}

void CommandMenu::Translate(const LanguageFile& file) {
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
