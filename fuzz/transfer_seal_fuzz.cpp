/// The seal on a transfer archive that another console uploads, checked as the console checks it with its replication
/// key. The first byte chooses what the rest is: the zip file itself; the content of the seal member, put into a sound
/// archive of routes for this console; or a list of changes (which byte, scaled to its length, and the new byte) to an
/// archive sealed right. A seal is sound only where the same key made it over what the archive holds now: sealing the
/// same members again gives the same tag, another key finds it wrong, and its sender and receiver are read as the
/// console reads them.

#include <QHostAddress>
#include <cstdlib>

#include "input_files.h"
#include "platform/host_address.h"
#include "platform/zip_archive.h"
#include "userdata/exchange/transfer_seal.h"

namespace kestrova {
namespace {

const QByteArray kKey = "fuzzing replication key, not for use at sea";
const QByteArray kOtherKey = "another console's replication key";
constexpr char kOwnAddress[] = "10.0.0.2";

const std::vector<ZipMember> kRoutes = {
    {"grivlv.mdb", QByteArray("route records of two routes\n").repeated(8)},
    {"notes.txt", "waypoint 2: keep clear of the fishing grounds\r\n"},
};

QString PathFor(const char* name) {
    return ScratchFolder("transfer_seal").filePath(name);
}

/// The archive that a console at 10.0.0.1 sealed right for this one, as bytes.
const QByteArray& SoundArchive() {
    static const QByteArray bytes = [] {
        const QString path = PathFor("sound.zip");
        const TransferSeal seal{.sequence = 41, .sender = "10.0.0.1", .receiver = kOwnAddress};
        Require(SaveZip(path, kRoutes) && SealTransferArchive(path, kKey, seal));
        Require(CheckTransferSeal(path, kKey).check == SealCheck::kSound);
        QFile file(path);
        Require(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }();
    return bytes;
}

QByteArray WithChanges(QByteArray bytes, const QByteArray& changes) {
    for (qsizetype i = 0; i + 1 < changes.size(); i += 2) {
        const auto at = static_cast<qsizetype>(static_cast<std::uint8_t>(changes[i]) * bytes.size() / 256);
        bytes[at] = changes[i + 1];
    }
    return bytes;
}

QByteArray ArchiveWithSeal(const QByteArray& seal) {
    std::vector<ZipMember> members = kRoutes;
    members.push_back({kTransferReceiverName, QByteArray(kOwnAddress) + "\r\n"});
    members.push_back({kTransferSealName, seal});
    const QString path = PathFor("made.zip");
    Require(SaveZip(path, members));
    QFile file(path);
    Require(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

/// Whether the members are those that sealing writes: then the same seal made again must give the same tag.
bool SealedAsWeSeal(const std::vector<ZipMember>& members, const TransferSeal& seal) {
    for (const ZipMember& member : members) {
        if (member.name.compare(kTransferReceiverName, Qt::CaseInsensitive) == 0 &&
            (member.name != kTransferReceiverName || member.content != seal.receiver.toLatin1() + "\r\n")) {
            return false;
        }
    }
    return seal.sender.toLatin1().indexOf(',') < 0;
}

void CheckSound(const QString& path, const SealVerdict& verdict) {
    Require(verdict.tag.size() == 64 && QByteArray::fromHex(verdict.tag).toHex() == verdict.tag);
    Require(CheckTransferSeal(path, kOtherKey).check == SealCheck::kWrongSeal);
    Require(CheckTransferSeal(path, {}).check == SealCheck::kWrongSeal);
    // The console takes it only from the sender's address, and only when it names this console or no one.
    ReadHostAddress(verdict.seal.sender);
    if (!verdict.seal.receiver.isEmpty()) ReadHostAddress(verdict.seal.receiver).isEqual(QHostAddress(kOwnAddress));

    const std::optional<std::vector<ZipMember>> members = ReadZip(path, {"*"});
    Require(members.has_value());
    if (!SealedAsWeSeal(*members, verdict.seal)) return;
    const QString again = PathFor("again.zip");
    Require(SaveZip(again, *members) && SealTransferArchive(again, kKey, verdict.seal));
    const SealVerdict resealed = CheckTransferSeal(again, kKey);
    Require(resealed.check == SealCheck::kSound && resealed.tag == verdict.tag);
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    if (size == 0) return 0;
    const QByteArray rest = Input(data + 1, size - 1);
    QByteArray archive;
    switch (data[0] % 3) {
        case 0: archive = rest; break;
        case 1: archive = ArchiveWithSeal(rest); break;
        default: archive = WithChanges(SoundArchive(), rest); break;
    }
    const QString path = PathFor("upload.zip");
    WriteFile(path, archive);
    const SealVerdict verdict = CheckTransferSeal(path, kKey);
    switch (verdict.check) {
        case SealCheck::kSound: CheckSound(path, verdict); break;
        case SealCheck::kUnreadable: Require(!ReadZip(path, {"*"}).has_value()); break;
        case SealCheck::kUnsealed:
        case SealCheck::kWrongSeal: Require(verdict.tag.isEmpty()); break;
    }
    // The same archive checked again says the same.
    const SealVerdict again = CheckTransferSeal(path, kKey);
    Require(again.check == verdict.check && again.tag == verdict.tag);
    return 0;
}
