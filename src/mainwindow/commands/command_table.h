/// One QAction for each command: what the tool bars show, and what keys and other code execute.
#pragma once

#include <QColor>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

#include "mainwindow/commands/command.h"

class QAction;

namespace kestrova {

/// The property of a command's action that holds the colour of its caption, where it has one of its own.
inline constexpr char kCaptionColourProperty[] = "caption_colour";

/// A command stays hidden until a handler is bound to it, so there is never a dead button.
class CommandTable : public QObject {
public:
    explicit CommandTable(QObject* parent = nullptr);

    // A command may have several handlers; they run in the order in which they were bound.
    void Bind(Command command, std::function<void()> handler);
    void BindToggle(Command command, std::function<void(bool down)> handler);
    void BindChoice(Command command, std::function<void(int index)> handler);
    void BindRightClick(Command command, std::function<void()> handler);

    /// As a click on its button: nothing happens when that is hidden or disabled.
    void Execute(Command command);
    void ExecuteRightClick(Command command);
    /// A right click on its button does something of its own.
    bool HasRightClick(Command command) const { return static_cast<bool>(EntryOf(command).right_click); }
    /// Puts a toggle down or up, and runs its handlers.
    void Execute(Command command, bool down);
    /// Takes the nearest entry that there is, and runs the handlers.
    void Choose(Command command, int index);

    // These change only what is shown.
    void SetDown(Command command, bool down);
    void SetChoice(Command command, int index);
    void SetEnabled(Command command, bool enabled);
    /// Hides a command that this console has no equipment for.
    void SetAvailable(Command command, bool available);
    /// Dashes the frame of a button that is drawn as a key: what it leads to is second best.
    void SetProvisional(Command command, bool provisional);
    void SetCaption(Command command, const QString& caption);
    void SetHint(Command command, const QString& hint);
    void SetGlyph(Command command, const QString& glyph);
    /// Writes the caption in this colour rather than the bar's; none gives it back.
    void SetCaptionColour(Command command, const std::optional<QColor>& colour);

    bool IsDown(Command command) const;
    int Choice(Command command) const;
    QAction* Action(Command command) const { return EntryOf(command).action; }

private:
    struct Entry {
        QAction* action = nullptr;
        bool available = true;
        std::vector<std::function<void()>> handlers;
        std::function<void()> right_click;
    };

    Entry& EntryOf(Command command) { return entries_[static_cast<std::size_t>(command)]; }
    const Entry& EntryOf(Command command) const { return entries_[static_cast<std::size_t>(command)]; }
    void AddChoices(const CommandSpec& spec);
    void RunHandlers(Command command);

    std::array<Entry, kCommandCount> entries_;
};

}  // namespace kestrova
