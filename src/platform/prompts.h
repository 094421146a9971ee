/// Message boxes, as window-free code sees them.
#pragma once

#include <QString>
#include <functional>
#include <utility>

namespace kestrova {

enum class PromptIcon { None, Information, Question, Warning, Error };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct Prompt {
    QString title;
    QString text;
    PromptIcon icon = PromptIcon::Information;
    PromptButtons buttons = PromptButtons::Ok;
    bool default_is_refusal = false;  ///< Enter answers No or Cancel.
};

/// A box is modal to the operator but never blocks its caller: what follows the answer is a continuation. A box equal
/// to one that is still open is not shown again. Main thread only.
class Prompts {
public:
    using Continuation = std::function<void(PromptAnswer)>;

    virtual ~Prompts() = default;
    /// `then` may be empty.
    virtual void Show(const Prompt& prompt, Continuation then) = 0;

    /// A box with OK alone.
    void Tell(PromptIcon icon, const QString& title, const QString& text, std::function<void()> then = {}) {
        Show({title, text, icon}, [then = std::move(then)](PromptAnswer) {
            if (then) then();
        });
    }
    /// A question; `agreed` runs after Yes or OK.
    void Confirm(const QString& title, const QString& text, std::function<void()> agreed,
                 PromptButtons buttons = PromptButtons::YesNo) {
        Show({title, text, PromptIcon::Question, buttons}, [agreed = std::move(agreed)](PromptAnswer answer) {
            if (answer == PromptAnswer::Yes || answer == PromptAnswer::Ok) agreed();
        });
    }
};

}  // namespace kestrova
