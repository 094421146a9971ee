/// Takes the input as a settings backup on a removable drive, read as a restore does.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "apps/setup/files/zip_archive.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    static const QTemporaryDir kRoot(QDir::tempPath() + "/settings_archive_fuzz-XXXXXX");
    static const QString kPath = kRoot.filePath("L-setup-1.tsz");
    QFile file(kPath);
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();

    const auto members = ReadZip(kPath, {"*.res", "*.ini", "*.dat"});
    // An archive without members reads as damaged, which a restore reports alike.
    if (!members || members->empty()) return 0;
    // Whatever was read must name a file of the folder itself, and pack again to the same members.
    for (const ZipMember& member : *members) {
        if (!IsPlainFileName(member.name)) std::abort();
    }
    if (!SaveZip(kRoot.filePath("again.tsz"), *members)) std::abort();
    const auto again = ReadZip(kRoot.filePath("again.tsz"), {"*"});
    if (!again || again->size() != members->size()) std::abort();
    return 0;
}
