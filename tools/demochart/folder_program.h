/// The command line of a tool that writes a set of files into one folder.
#pragma once

#include <QString>

namespace kestrova {

/// Takes FOLDER, or --help; refuses anything else with the usage text. Returns the exit status.
int RunFolderProgram(int argc, char** argv, const char* usage, bool (*write)(const QString& folder));

}  // namespace kestrova
