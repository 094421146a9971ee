/*
 * Creates one action for each command and leads clicks, menu choices and calls from code to the
 * handlers bound to it. These paths meet in `RunHandlers`, whereas the setters alter only the
 * action, whose `changed` signal lets the tool bars follow. The state of a toggle or a list is
 * kept in the actions themselves, and handlers are given it as it is when they run.
 */
#include "mainwindow/commands/command_table.h"

#include <QActionGroup>
#include <QMenu>

#include "widgets/theme/glyph.h"

namespace kestrova {

CommandTable::CommandTable(QObject* parent) : QObject(parent) {
    for (const CommandSpec& spec : CommandSpecs()) {
        auto* action = new QAction(spec.caption, this);
        // `AddChoices` finds the action through this entry, so it has to be stored before that
        // call.
        EntryOf(spec.command).action = action;
        action->setObjectName(spec.name);
        action->setToolTip(spec.hint);
        action->setCheckable(spec.kind == CommandKind::kToggle);
        action->setVisible(false);
        // A single letter gets no icon: the tool bar draws the letter itself when it finds the
        // icon null.
        if (qstrlen(spec.glyph) > 1) action->setIcon(ToolBarGlyph(spec.glyph));
        if (spec.kind == CommandKind::kChoice) AddChoices(spec);
        // `setChecked()` does not emit `triggered`, so `SetDown` runs no handlers. Qt flips a
        // checkable action before emitting it, so a handler already sees the new state.
        connect(action, &QAction::triggered, this, [this, &spec] { RunHandlers(spec.command); });
    }
}

void CommandTable::AddChoices(const CommandSpec& spec) {
    QAction* action = Action(spec.command);
    auto* menu = new QMenu;
    // An action does not own the menu set on it, so the menu is deleted when the action goes.
    connect(action, &QObject::destroyed, [menu] { delete menu; });
    // The group is exclusive by default: checking one entry unchecks the one before.
    auto* group = new QActionGroup(menu);
    for (const CommandChoice& choice : spec.choices) {
        QAction* entry = menu->addAction(ToolBarGlyph(choice.glyph), choice.caption);
        entry->setCheckable(true);
        group->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, &spec] { RunHandlers(spec.command); });
        // The entry that loses its check emits `changed` too; only the checked one may pass its
        // text and icon to the button.
        connect(entry, &QAction::changed, action, [action, entry] {
            if (!entry->isChecked()) return;
            action->setText(entry->text());
            action->setIcon(entry->icon());
        });
    }
    action->setMenu(menu);
    // Needs the menu to be set already, as `SetChoice` reaches the entries through it.
    SetChoice(spec.command, 0);
}

void CommandTable::Bind(Command command, std::function<void()> handler) {
    EntryOf(command).handlers.push_back(std::move(handler));
    // Works out the visibility again now that there is a handler. A command marked unavailable
    // earlier stays hidden.
    SetAvailable(command, EntryOf(command).available);
}

void CommandTable::BindToggle(Command command, std::function<void(bool)> handler) {
    Bind(command, [this, command, handler = std::move(handler)] { handler(IsDown(command)); });
}

void CommandTable::BindChoice(Command command, std::function<void(int)> handler) {
    Bind(command, [this, command, handler = std::move(handler)] { handler(Choice(command)); });
}

void CommandTable::BindRightClick(Command command, std::function<void()> handler) {
    EntryOf(command).right_click = std::move(handler);
}

void CommandTable::Execute(Command command) {
    if (Action(command)->isEnabled()) Action(command)->trigger();
}

void CommandTable::ExecuteRightClick(Command command) {
    const Entry& entry = EntryOf(command);
    if (entry.right_click && entry.action->isEnabled()) entry.right_click();
}

// Checking the action emits no `triggered`, so the handlers run once, from here. Unlike the other
// `Execute`, this one runs them even for a disabled command.
void CommandTable::Execute(Command command, bool down) {
    SetDown(command, down);
    RunHandlers(command);
}

void CommandTable::Choose(Command command, int index) {
    SetChoice(command, index);
    RunHandlers(command);
}

void CommandTable::RunHandlers(Command command) {
    for (const auto& handler : EntryOf(command).handlers) handler();
}

void CommandTable::SetDown(Command command, bool down) {
    Action(command)->setChecked(down);
}

void CommandTable::SetChoice(Command command, int index) {
    const QList<QAction*> entries = Action(command)->menu()->actions();
    // With three entries, index 7 checks entry 2 and index -1 checks entry 0.
    entries[std::clamp<qsizetype>(index, 0, entries.size() - 1)]->setChecked(true);
}

void CommandTable::SetEnabled(Command command, bool enabled) {
    Action(command)->setEnabled(enabled);
}

void CommandTable::SetAvailable(Command command, bool available) {
    Entry& entry = EntryOf(command);
    entry.available = available;
    entry.action->setVisible(available && !entry.handlers.empty());
}

void CommandTable::SetProvisional(Command command, bool provisional) {
    Action(command)->setData(provisional);
}

void CommandTable::SetCaption(Command command, const QString& caption) {
    Action(command)->setText(caption);
}

void CommandTable::SetHint(Command command, const QString& hint) {
    Action(command)->setToolTip(hint);
}

void CommandTable::SetGlyph(Command command, const QString& glyph) {
    Action(command)->setIcon(ToolBarGlyph(glyph));
}

void CommandTable::SetCaptionColour(Command command, const std::optional<QColor>& colour) {
    QAction* action = Action(command);
    const QVariant wanted = colour ? QVariant(*colour) : QVariant();
    // Each `changed` makes the tool bars fit their buttons anew, so an unchanged colour is not
    // announced.
    if (action->property(kCaptionColourProperty) == wanted) return;
    action->setProperty(kCaptionColourProperty, wanted);
    // Qt does not emit `changed` for a dynamic property, so without this the buttons would keep
    // the old colour until their next repaint.
    Q_EMIT action->changed();
}

bool CommandTable::IsDown(Command command) const {
    return Action(command)->isChecked();
}

int CommandTable::Choice(Command command) const {
    const QList<QAction*> entries = Action(command)->menu()->actions();
    return static_cast<int>(std::ranges::find_if(entries, &QAction::isChecked) - entries.begin());
}

}  // namespace kestrova
