/*
 * Looks up the wording of a numbered error and shows it in a box. A warning ends there; a fatal
 * error also sets the stop flag and signals twice, before its box and on confirmation.
 */
#include "core/language/error_messages.h"

#include <QPointer>

#include "core/language/language.h"
#include "core/startup/program_state.h"
#include "platform/prompts.h"

namespace kestrova {

ErrorMessages::ErrorMessages(const Language& language, ProgramState& program, Prompts& prompts)
    : language_(language), program_(program), prompts_(prompts) {}

void ErrorMessages::ShowErrorMessage(const QString& section, int number, ErrorSeverity severity) {
    const QString text = language_.ErrorText(section, number);
    Q_EMIT AboutToShow();
    if (severity == ErrorSeverity::kWarning) {
        prompts_.Tell(PromptIcon::Warning, section, text);
        return;
    }
    program_.FatalErrorStop = true;
    Q_EMIT FatalErrorRaised();
    // The guarded pointer turns null if this object is destroyed before the box is confirmed.
    prompts_.Tell(PromptIcon::Error, section, text, [self = QPointer(this)] {
        if (self) Q_EMIT self->FatalErrorConfirmed();
    });
}

}  // namespace kestrova
