/*
 * Exercises the record store on real files in a temporary folder: keys and cursors, transactions,
 * background writing, locking, and recovery from damage. Most tests open files through the
 * fixture, change them through RecordFile or Transact, and read them back with Numbers in the
 * order of one key. The recovery tests first fill and close a file, then spoil its bytes or remove
 * its index, and only then open or rebuild it. A file open in one store is locked to others, so it
 * must be closed before it is rebuilt, compacted or replaced.
 */
#include "platform/records/record_store.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <csignal>

#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/records/record_maintenance.h"

namespace kestrova {
namespace {

using enum RecordResult;
using testing::ElementsAre;

constexpr int kByNumber = 0;
constexpr int kByName = 1;
// Records are 12 bytes long. The first key is the number in bytes 0 to 3 and is unique; the second
// is the text in bytes 4 to 11, and its true lets several records share a name. The two constants
// above are the positions in this list.
const FileDefinition kShips{12, false, {{{{0, 4}}}, {{{4, 8, KeySegment::Mode::kText}}, true}}};

// The name is padded with zeros to 8 bytes but not cut, so a longer one would give a record of the
// wrong length.
QByteArray Ship(std::int32_t number, const QByteArray& name = "x") {
    QByteArray record(4, 0);
    qToLittleEndian(number, record.data());
    return record + name.leftJustified(8, '\0');
}

// A missing record counts as 0, so the tests give no ship that number.
std::int32_t NumberOf(const std::optional<QByteArray>& record) {
    return record ? qFromLittleEndian<std::int32_t>(record->data()) : 0;
}

// The empty start key makes the walk cover the whole file, and returning true keeps it going.
std::vector<int> Numbers(const RecordFile& file, int key = kByNumber) {
    std::vector<int> numbers;
    EXPECT_EQ(file.ForEach(key, {},
                           [&](QByteArrayView record) {
                               numbers.push_back(NumberOf(record.toByteArray()));
                               return true;
                           }),
              kOk);
    return numbers;
}

struct RecordStoreTest : testing::Test {
    // Returns the file opened last, which is the one just added at the end of the store's list.
    RecordFile& Open(const QString& path) {
        EXPECT_EQ(store.OpenOrRecover(path, kShips).result, kOk);
        return store.File(store.FileCount() - 1);
    }
    void FillAndClose(int count) {
        RecordFile& file = Open(base);
        // All records go in as one transaction, and the store is closed afterwards so that the
        // test can alter the files on disk.
        store.Transact([&] {
            for (int number = 1; number <= count; ++number) file.Add(Ship(number));
            return kOk;
        });
        store.Close();
    }
    // Opening for reading and writing keeps the rest of the file as it was; the bytes reach the
    // disk when the QFile goes out of scope.
    void Overwrite(qint64 offset, int length) {
        QFile file(base + ".dat");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(offset));
        file.write(QByteArray(length, '\x55'));
    }

    // The order of these members matters: the paths are built from folder, and store, declared
    // last, is destroyed first, before the folder is deleted.
    QTemporaryDir folder;
    QString base = folder.filePath("ships");
    QString other_base = folder.filePath("others");
    RecordStore store;
};

TEST_F(RecordStoreTest, KeysSortSignedAndCaseBlindAndUniqueOnesRefuseTwins) {
    RecordFile& file = Open(base);
    // The numbers tell a signed comparison from one of raw bytes: stored low byte first, 256
    // begins with a zero byte and would sort before 1, and -3 would come last.
    for (const QByteArray& ship : {Ship(256, "bris"), Ship(-3, "Carl"), Ship(1, "BRIS"), Ship(70000, "anna")}) {
        EXPECT_EQ(file.Add(ship), kOk);
    }
    EXPECT_EQ(file.Add(Ship(1, "twin")), kDuplicate);
    EXPECT_EQ(file.Add("short"), kBadLength);
    EXPECT_EQ(file.Rewrite(kByNumber, Ship(2)), kNotFound);
    EXPECT_THAT(Numbers(file), ElementsAre(-3, 1, 256, 70000));
    // The names bris and BRIS count as equal, and equal keys keep the order in which they were
    // added: 256 before 1.
    EXPECT_THAT(Numbers(file, kByName), ElementsAre(70000, 256, 1, -3));

    EXPECT_EQ(file.Rewrite(kByNumber, Ship(70000, "zorn")), kOk);
    // Deleting by a key removes every record that has it, here both 256 and 1. Ship 70000, now
    // zorn, has moved behind Carl.
    EXPECT_EQ(file.Delete(kByName, KeyValue().Text("Bris", 8)), kOk);
    EXPECT_THAT(Numbers(file, kByName), ElementsAre(-3, 70000));
}

TEST_F(RecordStoreTest, CursorWalksEqualKeysAndOutlivesItsRecord) {
    RecordFile& file = Open(base);
    for (const QByteArray& ship : {Ship(1, "b"), Ship(2, "b"), Ship(3, "b"), Ship(4, "a"), Ship(5, "c")})
        file.Add(ship);
    const KeyValue b = KeyValue().Text("b", 8);

    RecordCursor names(file, kByName);
    // By name the order is 4, 1, 2, 3, 5, with the three b ships in the middle.
    EXPECT_EQ(NumberOf(names.After(b)), 5);
    EXPECT_EQ(NumberOf(names.Before(b)), 4);
    EXPECT_FALSE(names.Previous());
    EXPECT_EQ(names.Result(), kNotFound);
    // The failed Previous left the cursor on ship 4, so Next goes on to 1.
    EXPECT_EQ(NumberOf(names.Next()), 1);
    EXPECT_EQ(NumberOf(names.AtOrBefore(b)), 3);
    EXPECT_EQ(NumberOf(names.MoveTo(kByNumber, KeyValue().Int32(2))), 2);
    file.Delete(kByNumber, KeyValue().Int32(2));
    EXPECT_EQ(NumberOf(names.Next()), 3);

    RecordCursor numbers(file, kByNumber);
    EXPECT_EQ(NumberOf(numbers.First()), 1);
    file.Delete(kByNumber, KeyValue().Int32(1));
    file.Add(Ship(1));
    // The cursor goes on from the key it stood on, so a record added again under that same key is
    // not visited twice.
    EXPECT_EQ(NumberOf(numbers.Next()), 3);
}

TEST_F(RecordStoreTest, AFailedTransactionLeavesNothingInAnyFile) {
    RecordFile& first = Open(base);
    RecordFile& second = Open(other_base);
    // The last Add repeats a number and its kDuplicate becomes the result of the transaction,
    // which undoes the two good additions as well.
    const auto add_twins = [&] {
        first.Add(Ship(2));
        second.Add(Ship(2));
        return second.Add(Ship(2));
    };
    EXPECT_EQ(store.Transact(add_twins), kDuplicate);
    // An inner transaction that fails takes back only its own changes; ship 1 of the outer one
    // stays.
    EXPECT_EQ(store.Transact([&] {
        first.Add(Ship(1));
        EXPECT_EQ(store.Transact(add_twins), kDuplicate);
        return kOk;
    }),
              kOk);
    EXPECT_THAT(Numbers(first), ElementsAre(1));
    EXPECT_THAT(Numbers(second), ElementsAre());
}

TEST_F(RecordStoreTest, AProgramThatDiesKeepsItsCommitsAndNothingElse) {
    // The fork comes before any file is opened, so the locks belong to the child and end with it.
    const pid_t child = fork();
    if (child == 0) {
        RecordFile& first = Open(base);
        RecordFile& second = Open(other_base);
        store.Transact([&] { return first.Add(Ship(1)) == kOk ? second.Add(Ship(1)) : kIoError; });
        store.Transact([&]() -> RecordResult {
            for (int number = 2; number < 80000; ++number) second.Add(Ship(number));  // More than the cache holds.
            // Leaves in the middle of the transaction without running destructors, so nothing is
            // committed or rolled back in an orderly way and the shared temporary folder is not
            // deleted.
            _exit(0);
        });
    }
    waitpid(child, nullptr, 0);
    EXPECT_THAT(Numbers(Open(base)), ElementsAre(1));
    EXPECT_THAT(Numbers(Open(other_base)), ElementsAre(1));
}

TEST_F(RecordStoreTest, BackgroundChangesAreWrittenInOrderAndStillWhenTheStoreGoes) {
    std::vector<RecordResult> results;
    {
        RecordStore writing;
        ASSERT_EQ(writing.OpenOrRecover(base, kShips).result, kOk);
        for (const std::int32_t number : {3, 1, 3}) {
            // The change runs later, so it takes its number by value; results may be taken by
            // reference because it outlives the store.
            writing.TransactInBackground([=](RecordStore& store) { return store.File(0).Add(Ship(number)); },
                                         [&](RecordResult result) { results.push_back(result); });
        }
        // Reading waits for the writes before it.
        EXPECT_THAT(Numbers(writing.File(0)), ElementsAre(1, 3));
        EXPECT_TRUE(QTest::qWaitFor([&] { return results.size() == 3; }));
        EXPECT_THAT(results, ElementsAre(kOk, kOk, kDuplicate));

        // Nobody waits for this one: the destructor of the store must finish it before the file is
        // opened again below.
        writing.TransactInBackground([](RecordStore& store) { return store.File(0).Add(Ship(7)); },
                                     [](RecordResult) {});
    }
    EXPECT_THAT(Numbers(Open(base)), ElementsAre(1, 3, 7));
}

TEST_F(RecordStoreTest, AFileInUseOrOfAnotherLayoutIsLeftAlone) {
    Open(other_base);
    Open(base).Add(Ship(1));
    RecordStore intruder;
    EXPECT_EQ(intruder.OpenOrRecover(base, kShips).result, kLocked);
    EXPECT_EQ(RebuildRecordFile(other_base, kShips).result, kLocked);
    store.Close();

    // The record length of 20 differs from the stored 12, which is refused before anything is
    // changed, as the unchanged list of files below shows.
    EXPECT_EQ(intruder.OpenOrRecover(base, {20, false, {{{{0, 4}}}}}).result, kWrongDefinition);
    EXPECT_EQ(CreateRecordFile(base, kShips), kCannotOpen);
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files),
                ElementsAre("others.dat", "others.idx", "ships.dat", "ships.idx"));
    EXPECT_EQ(InspectRecordFile(base, kShips).record_count, 1);
}

TEST_F(RecordStoreTest, FilesOpenTogetherAndStayLockedWhereNothingMoreCanBeWritten) {
    Open(base);
    Open(other_base);
    store.Close();

    // As on a full disk: not a byte more may be written to any file.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit drops to 0. The hard one is kept, so that the old limit can be restored
    // without special rights.
    const rlimit full{0, limit.rlim_max};
    // Without this, a write beyond the limit would kill the process instead of failing with an
    // error.
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const RecordResult first = store.Open(base, kShips);
    const RecordResult second = store.Open(other_base, kShips);
    // The limit is lifted before the checks, since a failure message going to a file would run
    // into it too.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, ignored);

    EXPECT_EQ(first, kOk);
    EXPECT_EQ(second, kOk);
    RecordStore intruder;
    EXPECT_EQ(intruder.OpenOrRecover(other_base, kShips).result, kLocked);
}

TEST_F(RecordStoreTest, AMissingIndexIsRebuiltWithoutLoss) {
    FillAndClose(100);
    QFile::remove(base + ".idx");
    // Open only reports the missing index; OpenOrRecover rebuilds it, and the file then stands at
    // position 0, so the failed Open added none.
    EXPECT_EQ(store.Open(base, kShips), kNoIndex);
    const Recovery recovery = store.OpenOrRecover(base, kShips);
    EXPECT_EQ(recovery.last_step, Recovery::Step::kRebuild);
    EXPECT_EQ(recovery.set_aside, "");
    EXPECT_EQ(Numbers(store.File(0)).size(), 100u);
}

TEST_F(RecordStoreTest, RebuildSalvagesBothSidesOfTheDamageAndKeepsTheOldFile) {
    constexpr int kPage = 4096;
    FillAndClose(5000);
    // Spoils pages 30 to 35, which lie in the middle of the data.
    Overwrite(qint64{30} * kPage, 6 * kPage);
    const RebuildReport report = RebuildRecordFile(base, kShips);
    EXPECT_EQ(report.result, kOk);
    EXPECT_TRUE(QFile::exists(report.set_aside));

    const std::vector<int> numbers = Numbers(Open(base));
    EXPECT_THAT(numbers.size(), testing::AllOf(testing::Gt(4200u), testing::Lt(5000u)));
    // The highest number surviving shows that the salvage went on beyond the damaged pages.
    EXPECT_EQ(numbers.back(), 5000);
}

TEST_F(RecordStoreTest, ADamagedFileStaysInPlaceUntilItsRebuiltFileTakesThatPlace) {
    constexpr int kPage = 4096;
    FillAndClose(5000);
    Overwrite(qint64{30} * kPage, 6 * kPage);
    QFile::remove(base + ".idx");
    // The watch begins after the test's own removal of the index, so that only the steps of the
    // rebuild are recorded. Without blocking, read returns even when there are no events.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(), IN_MOVED_FROM | IN_DELETE), 0);
    const RebuildReport report = RebuildRecordFile(base, kShips);
    ASSERT_EQ(report.result, kOk);
    ASSERT_TRUE(QFile::exists(report.set_aside));

    // A stop can come between any two steps: at none of them may the data file be missing from its place, or the
    // next start would make an empty one.
    alignas(inotify_event) char events[16384];
    const ssize_t got = read(watch, events, sizeof events);
    close(watch);
    QStringList left;
    // Each event is a header followed by len bytes of name, so the step varies. A failed read
    // gives -1 and the loop does not run.
    for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len > 0) left << QString::fromLocal8Bit(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    EXPECT_FALSE(left.contains("ships.dat")) << left.join(' ').toStdString();

    // The state of a stop just before the rebuilt file took the old one's place: the next start rebuilds again.
    const std::vector<int> rebuilt = Numbers(Open(base));
    store.Close();
    QFile::remove(base + ".dat");
    ASSERT_TRUE(QFile::copy(report.set_aside, base + ".dat"));
    QFile::remove(base + ".idx");
    EXPECT_EQ(Numbers(Open(base)), rebuilt);
}

TEST_F(RecordStoreTest, AFileBeyondRepairIsSetAsideNotOverwritten) {
    FillAndClose(100);
    Overwrite(0, 200);
    // The size is taken before the recovery, to show that the file set aside is the whole old one.
    const qint64 size = QFile(base + ".dat").size();
    Open(other_base);
    const Recovery recovery = store.OpenOrRecover(base, kShips);
    EXPECT_EQ(recovery.result, kOk);
    EXPECT_EQ(QFile(recovery.set_aside).size(), size);
    // Ship 1 was among the 100 old records, so its acceptance shows that the new file began empty.
    EXPECT_EQ(store.File(1).Add(Ship(1)), kOk);
}

TEST_F(RecordStoreTest, AFileThatLostItsDefinitionKeepsItsRecords) {
    constexpr int kPage = 4096;
    FillAndClose(100);
    Overwrite(kPage, kPage);  // The definition is the first table of a file, on its second page.
    EXPECT_EQ(store.Open(base, kShips), kDamaged);

    const Recovery recovery = store.OpenOrRecover(base, kShips);
    EXPECT_EQ(recovery.result, kOk);
    EXPECT_TRUE(QFile::exists(recovery.set_aside));
    EXPECT_EQ(Numbers(store.File(0)).size(), 100u);
}

TEST_F(RecordStoreTest, CompactingShrinksTheFile) {
    FillAndClose(5000);
    // The empty key deletes all records, which alone does not give the space back.
    Open(base).Delete(kByNumber, {});
    store.Close();
    const qint64 size = QFile(base + ".dat").size();
    EXPECT_EQ(CompactRecordFile(base, kShips), kOk);
    EXPECT_LT(QFile(base + ".dat").size(), size / 4);
}

}  // namespace
}  // namespace kestrova
