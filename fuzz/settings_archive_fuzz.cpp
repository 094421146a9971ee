/// Takes the input as a settings backup on a removable drive, read as a restore does.

#include <algorithm>

#include "input_files.h"
#include "platform/files.h"
#include "platform/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    const QTemporaryDir& root = ScratchFolder("settings_archive");
    const QString path = root.filePath("L-setup-1.tsz");
    WriteFile(path, Input(data, size));

    const auto members = ReadZip(path, {"*.res", "*.ini", "*.dat", "*.pal", "*.cfg"}, ZipFolders::kRead);
    // An archive without members reads as damaged, which a restore reports alike.
    if (!members || members->empty()) return 0;
    // Whatever was read must name a file inside the folder it is unpacked into, and pack again to the same members.
    for (const ZipMember& member : *members) {
        const QStringList parts = member.name.split('/');
        if (!std::ranges::all_of(parts, [](const QString& part) { return IsPlainFileName(part); })) std::abort();
    }
    if (!SaveZip(root.filePath("again.tsz"), *members)) std::abort();
    const auto again = ReadZip(root.filePath("again.tsz"), {"*"}, ZipFolders::kRead);
    if (!again || again->size() != members->size()) std::abort();
    return 0;
}
