#include "userdata/exchange/transfer_archive.h"

#include <gmock/gmock.h>

#include "platform/zip_archive.h"
#include "user_data_fixture.h"

namespace kestrova {
namespace {

constexpr std::int32_t kSenderBase = 500'000'000;

/// The receiving console, beside the sending one of the fixture.
struct TransferArchiveTest : UserDataTest {
    TransferArchiveTest() {
        EXPECT_TRUE(receiver.Open());
        database.ShareRoutes(kSenderBase);
    }

    QString Archive() const { return folder.Path("Temp/TransferData.zip"); }
    TransferReport Receive(const TransferReception& reception = {}) {
        acknowledged.clear();
        return ReadTransferArchive(receiver.database, Archive(), reception,
                                   [this](std::int32_t id) { acknowledged.push_back(id); });
    }
    UserObjectRecord ReceivedRecord(std::int32_t id) { return receiver.database.Object(id).value(); }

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
    EXPECT_EQ(database.Object(untouched.id)->type, route_type::kToTransfer);
    EXPECT_EQ(Receive({.foreign = true, .primary_route_id = untouched.id}).code,
              ImportResultCode::kPrimaryRouteReplaced);
    EXPECT_EQ(ReceivedRecord(untouched.id).type, route_type::kToTransfer);
}

TEST_F(TransferArchiveTest, ADamagedRouteLeavesTheLocalOneAndIsNotAcknowledged) {
    const R_typ sent = NewRoute({At(59, 10), At(59.1, 10.2)}, "Sent");
    ASSERT_EQ(WriteTransferArchive(database, Archive()), 1);

    // The receiver has its own route of that id.
    UserObjectRecord local = UserObjectRecord::Path(ObjectKind::kRoute, At(10, 10), route_type::kPlain, 1);
    local.id = sent.id;
    local.name = "Local";
    ASSERT_EQ(receiver.database.AddObjectWithId(local), RecordResult::kOk);

    std::vector<ZipMember> members = ReadZip(Archive(), {"*"}).value();
    QByteArray& dump = members.at(0).content;
    const qsizetype first_point_latitude = 64 + 6;
    dump[first_point_latitude] = static_cast<char>(dump[first_point_latitude] ^ 0x01);
    ASSERT_TRUE(SaveZip(Archive(), members));

    EXPECT_EQ(Receive().code, ImportResultCode::kChecksumError);
    EXPECT_TRUE(acknowledged.empty());
    EXPECT_EQ(ReceivedRecord(sent.id).name, "Local");

    // A cut archive is refused as a whole.
    QFile cut(Archive());
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    EXPECT_EQ(Receive().code, ImportResultCode::kUnzipError);
    EXPECT_EQ(ReceivedRecord(sent.id).name, "Local");
}

}  // namespace
}  // namespace kestrova
