#include <cstdio>
#include <string_view>

#include "noticeset/notice_set.h"

namespace {

constexpr const char* kUsage =
    "usage: noticeset FOLDER\nWrites the demo notices to mariners there, as an S-57 exchange set.\n";
constexpr int kWrongArguments = 2;

}  // namespace

int main(int argc, char** argv) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 2 || first.starts_with('-')) {
        std::fputs(kUsage, stderr);
        return kWrongArguments;
    }
    if (kestrova::WriteNoticeSet(QString::fromLocal8Bit(argv[1]))) return 0;
    std::fprintf(stderr, "noticeset: cannot write to %s\n", argv[1]);
    return 1;
}
