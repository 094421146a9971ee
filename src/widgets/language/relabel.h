/// Gives captions, hints and list entries the texts of a language file.
///
/// Which key belongs to which control is told by resources/label_map.ini, by objectName: name a control and it is
/// translated. Lists that are built from keys, and texts that change, are their window's own business.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace kestrova {

/// A language file's text for a key; nothing when it has no such key.
using LabelLookup = std::function<std::optional<QString>(const QString& section, const QString& key)>;

/// Relabels the main window and the floating windows in it. Where the file lacks a key the built-in text stands.
void Relabel(QWidget& main_window, const LabelLookup& lookup);

}  // namespace kestrova
