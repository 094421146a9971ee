#include "demochart/folder_program.h"

#include <QFileInfo>
#include <cstdio>
#include <string_view>

namespace kestrova {

int RunFolderProgram(int argc, char** argv, const char* usage, bool (*write)(const QString& folder)) {
    constexpr int kWrongArguments = 2;
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::fputs(usage, stdout);
        return 0;
    }
    // An option it does not know is refused, not taken for the name of a folder.
    if (argc != 2 || first.starts_with('-')) {
        std::fputs(usage, stderr);
        return kWrongArguments;
    }
    if (write(QString::fromLocal8Bit(argv[1]))) return 0;
    std::fprintf(stderr, "%s: cannot write to %s\n", qPrintable(QFileInfo(argv[0]).fileName()), argv[1]);
    return 1;
}

}  // namespace kestrova
