/*
 * Parses a tool's arguments and turns a call for help, an error or a stray word into an exit code
 * for the caller.
 */
#include "voyagesim/command_line.h"

#include <cstdio>

namespace kestrova {

std::optional<int> ParseToolArguments(QCommandLineParser& parser, const QStringList& arguments) {
    const QCommandLineOption help = parser.addHelpOption();
    // Unlike process(), parse() only reports a failure, so the caller still decides when to exit.
    const bool parsed = parser.parse(arguments);
    if (parsed && parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    QString error = parsed ? QString() : parser.errorText();
    if (parsed && !parser.positionalArguments().isEmpty())
        error = "Unexpected argument: " + parser.positionalArguments().front();
    if (error.isEmpty()) return std::nullopt;
    std::fprintf(stderr, "%s\n%s", qPrintable(error), qPrintable(parser.helpText()));
    return kWrongArguments;
}

}  // namespace kestrova
