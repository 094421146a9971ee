/*
 * Goes through a map of sections and keys, asks the lookup for each key's text and writes it to
 * the targets listed under that key. Relabeller finds the objects of a target by name, window by
 * window; a TextPlace then stands for the one text that is meant, with its present value and a way
 * to set it. Apply does the writing and leaves the earlier text on the object, so that a later
 * call with another language can put it back.
 */
#include "widgets/language/relabel.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>

#include "platform/ini_file.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {
namespace {

/// One text of one control.
struct TextPlace {
    QString current;
    std::function<void(const QString&)> set;
};

TextPlace PropertyPlace(QObject* object, const char* property) {
    return {object->property(property).toString(), [=](const QString& text) { object->setProperty(property, text); }};
}

template <typename Item>
std::optional<TextPlace> ItemPlace(Item* item) {
    if (!item) return std::nullopt;
    return TextPlace{item->text(), [item](const QString& text) { item->setText(text); }};
}

// A group box keeps its caption in "title". Labels, buttons and actions have "text"; an object
// without that property, such as a plain window, has its "windowTitle" set.
TextPlace CaptionPlace(QObject* object) {
    if (qobject_cast<QGroupBox*>(object)) return PropertyPlace(object, "title");
    return PropertyPlace(object, object->metaObject()->indexOfProperty("text") >= 0 ? "text" : "windowTitle");
}

std::optional<TextPlace> EntryPlace(QObject* object, int index) {
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        return TextPlace{combo->itemText(index), [=](const QString& text) { combo->setItemText(index, text); }};
    }
    if (auto* list = qobject_cast<QListWidget*>(object)) return ItemPlace(list->item(index));
    if (auto* table = qobject_cast<QTableWidget*>(object)) return ItemPlace(table->horizontalHeaderItem(index));
    if (auto* action = qobject_cast<QAction*>(object); action && action->menu()) {
        return ItemPlace(action->menu()->actions().value(index));
    }
    // What is none of these is taken as a container of radio buttons, counted from 0. An index
    // past the end gives null, and so no place.
    return ItemPlace(object->findChildren<QRadioButton*>().value(index));
}

/// Every named object of a window. The windows floating in it are listed, but not what is in them.
void ListObjects(const QObject& parent, QMultiHash<QString, QObject*>& objects) {
    for (QObject* child : parent.children()) {
        if (!child->objectName().isEmpty()) objects.insert(child->objectName(), child);
        if (!qobject_cast<FloatingWindow*>(child)) ListObjects(*child, objects);
    }
}

/// The object remembers its built-in text, and what a file made of it, so that the next file starts afresh.
void Apply(QObject* object, const QString& aspect, const TextPlace& place, const std::optional<QString>& text) {
    const QByteArray memory = "relabelled" + aspect.toLatin1();
    const QStringList before = object->property(memory).toStringList();
    // Say "Open" became "Ouvrir": the memory holds both. While "Ouvrir" still stands, "Open" is
    // the built-in text; if the program has written something else since, that counts as built-in.
    const QString built_in = !before.isEmpty() && before.last() == place.current ? before.first() : place.current;
    if (const QString wanted = text.value_or(built_in); wanted != place.current) place.set(wanted);
    // An invalid QVariant removes the dynamic property, so nothing is remembered when there is no
    // text to apply.
    object->setProperty(memory, text ? QVariant(QStringList{built_in, *text}) : QVariant());
}

class Relabeller {
public:
    explicit Relabeller(QWidget& main_window) { ListObjects(main_window, windows_[QString()]); }

    void Set(const QString& default_window, const QString& target, const std::optional<QString>& text) {
        // In "Route/mode[2]|kind" the groups give window "Route", object "mode", entry 2 and the
        // other control "kind". A slash with no name before it means the main window, even where
        // the section has another default. A target that does not fit the pattern changes nothing,
        // since objects without a name are not listed.
        static const QRegularExpression kTarget(R"(^(?:(\w*)/)?(\w+)(\.hint|\[(\d+)\])?(?:\|(\w+))?$)");
        const QRegularExpressionMatch parts = kTarget.match(target);
        const QString aspect = parts.captured(3);
        const int entry = parts.captured(4).toInt();
        const QString window = parts.hasCaptured(1) ? parts.captured(1) : default_window;
        const QMultiHash<QString, QObject*>& objects = ObjectsOf(window);
        std::optional<QString> wanted = text;
        // Where the file lacks the key, the text that the other control has by now.
        if (QObject* other = parts.hasCaptured(5) ? objects.value(parts.captured(5)) : nullptr; !wanted && other) {
            if (const std::optional<TextPlace> place = PlaceOf(other, aspect, entry)) wanted = place->current;
        }
        // Several objects may share a name, and each of them gets the text.
        for (QObject* object : objects.values(parts.captured(2))) {
            if (const std::optional<TextPlace> place = PlaceOf(object, aspect, entry))
                Apply(object, aspect, *place, wanted);
        }
    }

private:
    static std::optional<TextPlace> PlaceOf(QObject* object, const QString& aspect, int entry) {
        if (aspect.isEmpty()) return CaptionPlace(object);
        if (aspect == ".hint") return PropertyPlace(object, "toolTip");
        return EntryPlace(object, entry);
    }

    const QMultiHash<QString, QObject*>& ObjectsOf(const QString& window) {
        // A window is listed at its first use. It goes in under its own name too, so that its
        // title can be a target. A name that is not found leaves an empty list, and its targets
        // are passed over.
        const auto [entry, is_new] = windows_.try_emplace(window);
        QObject* object = is_new ? windows_[QString()].value(window) : nullptr;
        if (object) {
            entry->second.insert(window, object);
            ListObjects(*object, entry->second);
        }
        return entry->second;
    }

    std::map<QString, QMultiHash<QString, QObject*>> windows_;
};

}  // namespace

void Relabel(QWidget& main_window, const LabelLookup& lookup) {
    QFile file(":/widgets/label_map.ini");
    file.open(QIODevice::ReadOnly);
    const IniFile map = IniFile::FromBytes(file.readAll());
    Relabeller relabeller(main_window);
    for (const QString& section : map.Sections()) {
        const QString window = map.ReadString(section, "window");
        for (const QString& key : map.Keys(section)) {
            // This key names the section's default window and carries no text.
            if (key == "window") continue;
            const std::optional<QString> text = lookup(section, key);
            for (const QString& target : map.ReadString(section, key).split(' ')) relabeller.Set(window, target, text);
        }
    }
}

}  // namespace kestrova
