/// Reads the options of a developer tool: --help answers at once, and an option it does not know ends it.
#pragma once

#include <QCommandLineParser>
#include <optional>

namespace kestrova {

/// Exit code of a tool whose arguments are wrong; nothing has been written then.
inline constexpr int kWrongArguments = 2;

/// Adds --help and parses. With --help the usage goes to standard output and the exit code is 0; with an unknown
/// option or a stray argument the error and the usage go to standard error and the exit code is `kWrongArguments`.
/// Nothing when the tool may go on.
std::optional<int> ParseToolArguments(QCommandLineParser& parser, const QStringList& arguments);

}  // namespace kestrova
