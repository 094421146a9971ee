/// Tells a service engineer that a socket has failed.
#pragma once

#include <QAbstractSocket>
#include <QString>

#include "core/startup/program_state.h"
#include "core/text/error_texts.h"
#include "platform/prompts.h"

namespace kestrova {

class SocketErrors {
public:
    SocketErrors(const ProgramState& program, Prompts& prompts) : program_(program), prompts_(prompts) {}

    /// Outside service mode nothing is shown: the officer learns of a dead line from its sensors' alerts.
    void Report(QAbstractSocket::SocketError error, const QString& message) const {
        if (program_.ServiceMode)
            prompts_.Tell(PromptIcon::Warning, message, WinsockErrorText(SocketErrorNumber(error)));
    }

    /// Shown to the officer in any mode: else the line's sensors would fall silent with no hint why.
    void ReportPortHeld(int line, int port) const {
        prompts_.Tell(PromptIcon::Warning, QStringLiteral("Network line %1").arg(line + 1),
                      QStringLiteral("UDP port %1 is held by another program on this computer, which receives the "
                                     "sentences sent to this computer. The line takes nothing until the port is free.")
                          .arg(port));
    }

private:
    const ProgramState& program_;
    Prompts& prompts_;
};

}  // namespace kestrova
