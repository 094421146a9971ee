/// Takes the input as the file of received NAVTEX messages: what start-up reads must be saved and read back alike.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/navtex/navtex_store.h"
#include "platform/program_folder.h"

namespace kestrova {
namespace {

bool SameMessages(const NavtexState& a, const NavtexState& b) {
    for (int age = 0; age < kNavtexMessageCount; ++age) {
        const NavtexMessage& first = a.messages[a.IndexByAge(age)];
        const NavtexMessage& second = b.messages[b.IndexByAge(age)];
        if (first.text != second.text || first.code != second.code || first.sequence != second.sequence ||
            first.kept != second.kept || first.frequency != second.frequency) {
            return false;
        }
    }
    return true;
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    static const QTemporaryDir kRoot(QDir::tempPath() + "/navtex_file_fuzz-XXXXXX");
    static const ProgramFolder kFolder(kRoot.path());
    QFile file(kFolder.Path("Navtex.txt"));
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();

    const auto read = std::make_unique<NavtexState>();
    LoadNavtexMessages(*read, kFolder);
    if (!SaveNavtexMessages(*read, kFolder)) std::abort();
    const auto again = std::make_unique<NavtexState>();
    LoadNavtexMessages(*again, kFolder);
    if (!SameMessages(*read, *again)) std::abort();
    return 0;
}
