/*
 * Sends routes from one user database to another through a zip archive, and checks what arrives,
 * what is acknowledged and what a seal covers. The fixture's database is the sender, and a second
 * UserData with its own folder and settings receives. Routes made while sharing is on are marked,
 * WriteTransferArchive packs them, and Receive reads them into the receiver and gathers the ids
 * reported back. The seal is a keyed digest over the finished archive, so it is added after
 * writing and fits only that content.
 */
#include "userdata/exchange/transfer_archive.h"

#include <gmock/gmock.h>

#include "platform/zip_archive.h"
#include "support/spawned_program.h"
#include "user_data_fixture.h"
#include "userdata/exchange/transfer_seal.h"

namespace kestrova {
namespace {

constexpr std::int32_t kSenderBase = 500'000'000;

/// The receiving console, beside the sending one of the fixture.
struct TransferArchiveTest : UserDataTest {
    TransferArchiveTest() {
        EXPECT_TRUE(receiver.Open());
        // From here on the sender marks its new routes for transfer, until a test passes
        // std::nullopt.
        database.ShareRoutes(kSenderBase);
    }

    QString Archive() const { return folder.Path("Temp/TransferData.zip"); }
    TransferReport Receive(const TransferReception& reception = {}) {
        // Emptied first, so that acknowledged holds the ids of the latest reading alone.
        acknowledged.clear();
        return ReadTransferArchive(receiver.database, Archive(), reception,
                                   [this](std::int32_t id) { acknowledged.push_back(id); });
    }
    UserObjectRecord ReceivedRecord(std::int32_t id) { return receiver.database.Object(id).value(); }

    // Folder and settings stand before receiver because its constructor uses them, and members are
    // built in the order they are declared. The clock is the fixture's, so both consoles have the
    // same time.
    TempFolder receiver_folder;
    Settings receiver_settings;
    UserData receiver{receiver_folder.Folder(), receiver_settings, clock};
    std::vector<std::int32_t> acknowledged;
};

TEST_F(TransferArchiveTest, CarriesTheMarkedRoutesWholeAndTheyArriveTransferred) {
    const R_typ changed = NewRoute({At(59, 10), At(59.1, 10.2), At(59.3, 10.1)}, "Oslofjord");
    const std::int32_t id = changed.id;
    ASSERT_EQ(database.Object(id)->type, route_type::kToTransfer);
    ASSERT_EQ(database.SetNote(id, 2, "Pilot boards here"), RecordResult::kOk);
    // Sharing ends before the second route is made, so that one stays unmarked and the archive
    // must hold a single route.
    database.ShareRoutes(std::nullopt);
    const R_typ untouched = NewRoute({At(58, 5), At(58.2, 5.1)}, "Plain");

    ASSERT_EQ(WriteTransferArchive(database, Archive()), 1);
    const TransferReport report = Receive();
    EXPECT_EQ(report.routes, 1);
    EXPECT_EQ(report.code, ImportResultCode::kNone);
    EXPECT_THAT(acknowledged, testing::ElementsAre(id));
    EXPECT_FALSE(receiver.database.Object(untouched.id)) << "only marked routes travel";

    const UserObjectRecord record = ReceivedRecord(id);
    EXPECT_EQ(record.type, route_type::kTransferred) << "from the first peer it is not sent back";
    EXPECT_EQ(record.name, "Oslofjord");
    R_typ arrived;
    ASSERT_TRUE(receiver.routes.Load(arrived, id));
    EXPECT_EQ(Positions(arrived), Positions(changed));
    EXPECT_EQ(receiver.database.Note(id, 2), "Pilot boards here");
    EXPECT_EQ(database.Object(id)->type, route_type::kToTransfer) << "the sender waits for the acknowledgement";

    // The current route alone, marked first; a route from the second peer is marked again, to travel on.
    ASSERT_EQ(WriteTransferArchive(database, Archive(), untouched.id), 1);
    // The first route is still marked, yet only one was written: naming a route leaves the others
    // out, and marks the named one.
    EXPECT_EQ(database.Object(untouched.id)->type, route_type::kToTransfer);
    // Here foreign stands for the second peer. The arriving route is also the receiver's primary
    // one, which the result code has to tell.
    EXPECT_EQ(Receive({.foreign = true, .primary_route_id = untouched.id}).code,
              ImportResultCode::kPrimaryRouteReplaced);
    EXPECT_EQ(ReceivedRecord(untouched.id).type, route_type::kToTransfer);
}

TEST_F(TransferArchiveTest, ADamagedRouteLeavesTheLocalOneAndIsNotAcknowledged) {
    const R_typ sent = NewRoute({At(59, 10), At(59.1, 10.2)}, "Sent");
    ASSERT_EQ(WriteTransferArchive(database, Archive()), 1);

    // The receiver has its own route of that id.
    UserObjectRecord local = UserObjectRecord::Path(ObjectKind::kRoute, At(10, 10), route_type::kPlain, 1);
    // The same id on purpose: a damaged route that was accepted would take the place of this one,
    // and the name would show it.
    local.id = sent.id;
    local.name = "Local";
    ASSERT_EQ(receiver.database.AddObjectWithId(local), RecordResult::kOk);

    std::vector<ZipMember> members = ReadZip(Archive(), {"*"}).value();
    QByteArray& dump = members.at(0).content;
    const qsizetype first_point_latitude = 64 + 6;
    // Flips one bit and keeps the size. SaveZip then packs the changed content anew, so the zip
    // can be read and the damage has to be found by the checksum of the route data.
    dump[first_point_latitude] = static_cast<char>(dump[first_point_latitude] ^ 0x01);
    ASSERT_TRUE(SaveZip(Archive(), members));

    EXPECT_EQ(Receive().code, ImportResultCode::kChecksumError);
    EXPECT_TRUE(acknowledged.empty());
    EXPECT_EQ(ReceivedRecord(sent.id).name, "Local");

    // A cut archive is refused as a whole.
    QFile cut(Archive());
    // A zip file has its directory at the end, so half of one cannot be opened. This gives another
    // code than damage to a single route.
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    EXPECT_EQ(Receive().code, ImportResultCode::kUnzipError);
    EXPECT_EQ(ReceivedRecord(sent.id).name, "Local");
}

const QByteArray kKey = "the key both consoles were given";

/// Python's own HMAC-SHA-256 over the sealed message, from what the archive holds: "sound" when it matches the seal.
const char kSealReader[] = R"(
import hashlib, hmac, sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
seal = archive.read('grivlv.sig').decode().strip().split(',')
message = b'kestrova transfer archive\n' + seal[0].encode() + b'\n' + seal[1].encode() + b'\n'
for name in sorted(n for n in archive.namelist() if n != 'grivlv.sig'):
    content = archive.read(name)
    message += name.encode() + b'\n' + str(len(content)).encode() + b'\n' + content
print('sound' if hmac.compare_digest(hmac.new(sys.argv[2].encode(), message, hashlib.sha256).hexdigest(), seal[2])
      else 'wrong')
)";

// Seals an archive, has the seal confirmed inside and outside the program, and then changes one
// thing at a time. The order matters: Receive runs while the archive on disk is still the sealed
// one, and sealed keeps its members for the later changes.
TEST_F(TransferArchiveTest, ASealGoesWithTheArchiveItsKeyAndItsContentsAndAConsoleWithoutAKeyReadsItAsBefore) {
    const R_typ sent = NewRoute({At(59, 10), At(59.1, 10.2)}, "Sent");
    ASSERT_EQ(WriteTransferArchive(database, Archive()), 1);
    EXPECT_EQ(CheckTransferSeal(Archive(), kKey).check, SealCheck::kUnsealed);
    const TransferSeal seal{.sequence = 1'780'000'000'123, .sender = "127.0.0.11", .receiver = "127.0.0.12"};
    ASSERT_TRUE(SealTransferArchive(Archive(), kKey, seal));
    ASSERT_TRUE(SealTransferArchive(Archive(), kKey, seal)) << "sealing again replaces the seal";
    // Three members after sealing twice show that the second seal took the place of the first and
    // did not join it.
    EXPECT_EQ(ReadZip(Archive(), {"*"})->size(), 3u) << "the routes, the receiver and the seal";

    const SealVerdict verdict = CheckTransferSeal(Archive(), kKey);
    EXPECT_EQ(verdict.check, SealCheck::kSound);
    EXPECT_EQ(verdict.seal.sequence, seal.sequence);
    EXPECT_EQ(verdict.seal.sender, seal.sender);
    EXPECT_EQ(verdict.seal.receiver, seal.receiver);
    EXPECT_EQ(CheckTransferSeal(Archive(), "another key").check, SealCheck::kWrongSeal);
    SpawnedProgram python;
    // Python works the digest out anew over a fixed first line, the sequence, the sender, and then
    // the name, length and content of each other member in order of name. Writing and checking
    // could otherwise change together without a test noticing.
    ASSERT_TRUE(python.Start("python3", {"-c", kSealReader, Archive(), QString::fromUtf8(kKey)}));
    ASSERT_TRUE(python.WaitForEnd(std::chrono::seconds(30)));
    EXPECT_EQ(python.Output().trimmed(), "sound") << python.Errors().toStdString();

    // Without a key the archive is read as any other.
    EXPECT_EQ(Receive().routes, 1);
    EXPECT_THAT(acknowledged, testing::ElementsAre(sent.id));

    // Whatever is changed, the route, the number or the sender, the seal no longer fits.
    const std::vector<ZipMember> sealed = ReadZip(Archive(), {"*"}).value();
    // Starts from the sealed members each time, so that one byte at most differs from them, and
    // leaves the altered archive on disk.
    const auto altered = [&](const char* member, qsizetype at, char value) {
        std::vector<ZipMember> members = sealed;
        for (ZipMember& each : members) {
            if (each.name == member) each.content[at] = value;
        }
        EXPECT_TRUE(SaveZip(Archive(), members));
        return CheckTransferSeal(Archive(), kKey).check;
    };
    const qsizetype first_point_latitude = 64 + 6;
    EXPECT_EQ(altered(kTransferDumpName, first_point_latitude, '\x7F'), SealCheck::kWrongSeal);
    EXPECT_EQ(altered(kTransferSealName, 0, '2'), SealCheck::kWrongSeal) << "the sequence";
    // The sequence has 13 digits and a comma follows, so the sender begins at 14, and 22 is the
    // first digit of its last number: 11 becomes 21.
    EXPECT_EQ(altered(kTransferSealName, 22, '2'), SealCheck::kWrongSeal) << "the sender";
    // Index 9 is the last digit of the receiver, which turns 12 into 13.
    EXPECT_EQ(altered(kTransferReceiverName, 9, '3'), SealCheck::kWrongSeal) << "the receiver";
    std::vector<ZipMember> unaddressed = sealed;
    // Taking a member away or adding one must break the seal just as a changed byte does.
    std::erase_if(unaddressed, [](const ZipMember& member) { return member.name == kTransferReceiverName; });
    ASSERT_TRUE(SaveZip(Archive(), unaddressed));
    EXPECT_EQ(CheckTransferSeal(Archive(), kKey).check, SealCheck::kWrongSeal) << "the receiver taken away";
    std::vector<ZipMember> readdressed = sealed;
    readdressed.push_back({"GRIVLV.TO", "127.0.0.13\r\n"});
    ASSERT_TRUE(SaveZip(Archive(), readdressed));
    EXPECT_EQ(CheckTransferSeal(Archive(), kKey).check, SealCheck::kWrongSeal) << "a second receiver";
    std::vector<ZipMember> doubled = sealed;
    // This name differs from that of the seal in case alone. The content is the sound seal itself,
    // so it is the doubling that has to be refused.
    doubled.push_back({"GRIVLV.SIG", sealed.back().content});
    ASSERT_TRUE(SaveZip(Archive(), doubled));
    EXPECT_EQ(CheckTransferSeal(Archive(), kKey).check, SealCheck::kWrongSeal) << "two seals";
    // The same members packed again are sound, which shows that the verdicts above came from the
    // changes and not from rewriting the zip.
    ASSERT_TRUE(SaveZip(Archive(), sealed));
    EXPECT_EQ(CheckTransferSeal(Archive(), kKey).check, SealCheck::kSound);
    QFile cut(Archive());
    // An archive that cannot be opened gets its own verdict, apart from a seal that does not fit.
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    EXPECT_EQ(CheckTransferSeal(Archive(), kKey).check, SealCheck::kUnreadable);
}

TEST(TransferSeal, AnAcknowledgementTagHoldsTheKeyTheArchiveAndTheRoute) {
    const TransferSeal seal{.sequence = 7, .sender = "127.0.0.11"};
    // The same key, seal and route give the same tag again, so a tag can be checked by working it
    // out anew. Its 64 characters are the length of a SHA-256 digest in hex.
    const QByteArray tag = AcknowledgementTag(kKey, seal, 600'000'001);
    EXPECT_EQ(tag.size(), 64);
    EXPECT_TRUE(TagsMatch(tag, AcknowledgementTag(kKey, seal, 600'000'001)));
    // The first four differ in one thing each: key, route, sequence and sender. The last two are
    // the right tag less one character and an empty one, so a matching beginning is not enough.
    for (const QByteArray& other :
         {AcknowledgementTag("another key", seal, 600'000'001), AcknowledgementTag(kKey, seal, 600'000'002),
          AcknowledgementTag(kKey, {.sequence = 8, .sender = seal.sender}, 600'000'001),
          AcknowledgementTag(kKey, {.sequence = 7, .sender = "127.0.0.12"}, 600'000'001), tag.left(63), QByteArray()})
        EXPECT_FALSE(TagsMatch(tag, other)) << other.toStdString();
}

}  // namespace
}  // namespace kestrova
