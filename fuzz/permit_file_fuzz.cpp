/// Takes the input as a permit file that the operator loads, and as the console's own permit files at start.

#include <cstdlib>

#include "chartloader/s63_manager.h"
#include "input_files.h"

namespace kestrova {
namespace {

/// What is kept must be read back alike, and be a permit that could be loaded again.
void CheckStore(const ProgramFolder& folder, const CellPermitStore& permits) {
    for (const auto& [key, permit] : permits) {
        if (permit.text.size() != 64 || !permit.expiry.isValid() || key != permit.data_server + permit.cell) {
            std::abort();
        }
    }
    const S63Manager reread(folder);
    if (reread.Permits().size() != permits.size()) std::abort();
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    const QByteArray bytes = Input(data, size);
    const QTemporaryDir root(QDir::tempPath() + "/permit_file_fuzz-XXXXXX");
    const ProgramFolder folder(root.path());
    if (!folder.MakeFolder("S63")) std::abort();
    WriteFile(folder.Path("S63/PERMIT.TXT"), bytes);
    WriteFile(folder.Path("S63/UserPermit.txt"), bytes);
    WriteFile(root.filePath("loaded.txt"), bytes);

    S63Manager manager(folder);
    manager.ExportUserPermit(root.filePath("exported.txt"));
    const auto answer = [](const auto& reply) { reply(QString("ab")); };
    manager.ImportPermitFile(root.filePath("loaded.txt"), answer, [](S63Manager::ImportResult) {});
    CheckStore(folder, manager.Permits());
    return 0;
}
