#include "mainwindow/pages/command_menu.h"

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
}

void CommandMenu::Translate(const LanguageFile& file) {
    for (int index = 0; const Entry& entry : entries_)
        setItemText(index++, file.Text("MenuSetup", entry.key, entry.caption));
}

}  // namespace kestrova
