/// Message boxes in the colours of the scheme, which never stop the watch.
#pragma once

#include <QObject>
#include <list>

#include "platform/prompts.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {

class FloatingWindow;

/// Shows one box at a time, in the order in which they were asked for. A box is named "MessageBox", its text
/// "txMessage" and its buttons "btnOK", "btnCancel", "btnYes" and "btnNo". It must go before its host does.
class MessageBoxes : public QObject, public Prompts {
    Q_OBJECT

public:
    explicit MessageBoxes(PanelHost& host) : host_(host) {}
    ~MessageBoxes() override;

    void Show(const Prompt& prompt, Continuation then) override;

Q_SIGNALS:
    /// A box is about to come up, now or after the one before it has been answered.
    void Opening();

private:
    void OpenNext();
    void Answer(PromptAnswer answer);

    PanelHost& host_;
    std::list<std::pair<Prompt, Continuation>> waiting_;  ///< The first is the one on the screen.
    FloatingWindow* box_ = nullptr;
};

}  // namespace kestrova
