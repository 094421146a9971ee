/// Shows the numbered errors, whose wording is in the language files.
#pragma once

#include <QObject>

namespace kestrova {

class Language;
class Prompts;
struct ProgramState;

enum class ErrorSeverity { kWarning, kFatal };

class ErrorMessages : public QObject {
    Q_OBJECT

public:
    ErrorMessages(const Language& language, ProgramState& program, Prompts& prompts);

    /// The section of the language file is also the title of the box. Returns at once: after a fatal error the caller
    /// finds `FatalErrorStop` set, and must go no further.
    void ShowErrorMessage(const QString& section, int number, ErrorSeverity severity);

Q_SIGNALS:
    /// Close the splash, which would hide the box, and bring the pointer to it.
    void AboutToShow();
    /// Stop the ticks.
    void FatalErrorRaised();
    /// The operator has read it: switch off.
    void FatalErrorConfirmed();

private:
    const Language& language_;
    ProgramState& program_;
    Prompts& prompts_;
};

}  // namespace kestrova
