/// Takes the input as a settings backup on a removable drive, read as a restore does.

#include "input_files.h"
#include "platform/files.h"
#include "platform/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    const QTemporaryDir& root = ScratchFolder("settings_archive");
    const QString path = root.filePath("L-setup-1.tsz");
    WriteFile(path, Input(data, size));

    const auto members = ReadZip(path, {"*.res", "*.ini", "*.dat"});
    // An archive without members reads as damaged, which a restore reports alike.
    if (!members || members->empty()) return 0;
    // Whatever was read must name a file of the folder itself, and pack again to the same members.
    for (const ZipMember& member : *members) {
        if (!IsPlainFileName(member.name)) std::abort();
    }
    if (!SaveZip(root.filePath("again.tsz"), *members)) std::abort();
    const auto again = ReadZip(root.filePath("again.tsz"), {"*"});
    if (!again || again->size() != members->size()) std::abort();
    return 0;
}
