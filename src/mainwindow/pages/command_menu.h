/// A drop-down list whose entries are commands: it runs the one chosen, and goes back to its title.
#pragma once

#include <QComboBox>
#include <functional>
#include <vector>

namespace kestrova {

class LanguageFile;

class CommandMenu : public QComboBox {
public:
    /// A key is one of the language file's [MenuSetup]; with the empty key the caption stays English.
    CommandMenu(const QString& name, const QString& title_key, const QString& title);

    /// Returns the entry's index.
    int Add(const QString& key, const QString& caption, std::function<void()> command);
    /// An entry that is offered only at times: hidden, it is not in the list that drops down.
    void SetShown(int index, bool shown);
    void Translate(const LanguageFile& file);

private:
    void FitListToEntries();

    struct Entry {
        QString key;
        QString caption;
        std::function<void()> command;
    };

    std::vector<Entry> entries_;
};

}  // namespace kestrova
