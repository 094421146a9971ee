/*
 * Two things are tested here: remembering which objects an imported file brought, and opening,
 * emptying and drawing whole data sets. For an import, the ids that the database reports as
 * changed are collected while the archive is read, and the objects behind them are then noted
 * under the file's entry, so that they can be deleted later without touching others. The set tests
 * move one UserData between sets, so a new symbol lands in whichever set was opened last.
 */
#include <QFile>

#include "platform/files.h"
#include "user_data_fixture.h"
#include "userdata/exchange/imported_files.h"
#include "userdata/exchange/transfer_archive.h"
#include "userdata/extra_data_sets.h"

namespace kestrova {
namespace {

const BackupSelection kEverything{.tracks = true, .routes = true, .symbols = true, .lines = true};

/// Set F in use, as an import into it finds it.
struct DataSetsTest : UserDataTest {
    DataSetsTest() { EXPECT_TRUE(data.OpenUserDataSet(DataSet::kF)); }

    UserObjectRecord Symbol(double latitude) {
        return Add(UserObjectRecord::Symbol(At(latitude, 11), 7, user_colour::kGreen, 1'700'000'000));
    }
    /// Imports the archive as the Data page does, and notes what it brought.
    void Import(const QString& entry, const QString& zip) {
        std::vector<std::int32_t> changed;
        // The lambda writes to the local vector, so it is disconnected before the function
        // returns; a later change would otherwise reach a vector that is gone.
        const auto noting = QObject::connect(&database, &UserDatabase::Changed, [&](const ObjectChanges& changes) {
            for (const auto& change : changes) changed.push_back(change.first);
        });
        ReadBackupArchive(database, zip, kEverything);
        QObject::disconnect(noting);
        EXPECT_TRUE(files.NoteImport(entry, ImportedFiles::StoredObjects(database, changed)));
    }
    /// An archive of symbols at these latitudes, written from another console.
    QString Archive(const QString& name, std::initializer_list<double> latitudes) {
        // The second console and its folder vanish when this returns. The archive is written to
        // the fixture's folder instead, so the returned path stays good for the test.
        TempFolder other_folder;
        Settings other_settings;
        UserData other(other_folder.Folder(), other_settings, clock);
        EXPECT_TRUE(other.Open());
        for (const double latitude : latitudes) {
            UserObjectRecord symbol = UserObjectRecord::Symbol(At(latitude, 11), 7, user_colour::kRed, 1'700'000'000);
            EXPECT_EQ(other.database.AddObject(symbol, IdRange::kSymbol), RecordResult::kOk);
        }
        const QString path = folder.Path("Data/" + name);
        folder.Folder().MakeFolder("Data");
        EXPECT_TRUE(WriteBackupArchive(other.database, kEverything, path));
        return path;
    }
    std::size_t Symbols() { return All(ObjectKind::kSymbol).size(); }

    ImportedFiles files{folder.Folder()};
};

TEST_F(DataSetsTest, EntriesShortenOnlyFilesRightInTheDataFolder) {
    // A file directly in Data is shortened to "->" and its name. One in a subfolder keeps its full
    // path, because the short form could not tell it from a file of the same name in Data. PathOf
    // has to undo both forms.
    const struct {
        QString path;
        QString entry;
    } cases[] = {
        {folder.Path("Data") + "/north.zip", "->north.zip"},
        {folder.Path("Data") + "/old/north.zip", folder.Path("Data") + "/old/north.zip"},
        {"/media/usb/north.zip", "/media/usb/north.zip"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(files.EntryOf(each.path), each.entry);
        EXPECT_EQ(files.PathOf(each.entry), each.path);
    }
    EXPECT_TRUE(files.SaveList({"->north.zip", "/media/usb/south.zip"}));
    EXPECT_EQ(files.LoadList(), QStringList({"->north.zip", "/media/usb/south.zip"}));
}

TEST_F(DataSetsTest, DeletingAFileTakesAwayOnlyWhatItBrought) {
    const UserObjectRecord own = Symbol(50);
    Import("->north.zip", Archive("north.zip", {60, 61}));
    Import("->south.zip", Archive("south.zip", {40}));
    // One symbol of the operator's, two from north and one from south.
    ASSERT_EQ(Symbols(), 4U);

    EXPECT_EQ(files.DeleteObjectsOf(database, {"->north.zip"}), 2);
    EXPECT_EQ(Symbols(), 2U);
    EXPECT_TRUE(database.Object(own.id)) << "what the operator made stays";
    EXPECT_EQ(files.DeleteObjectsOf(database, {"->north.zip"}), 0) << "a file is forgotten once its objects are gone";
    EXPECT_EQ(files.DeleteObjectsOf(database, {"->south.zip"}), 1);
    EXPECT_EQ(Symbols(), 1U);
}

TEST_F(DataSetsTest, AnIdThatWentToALaterObjectIsNotDeletedWithTheOldFile) {
    Import("->north.zip", Archive("north.zip", {60}));
    const std::int32_t id = All(ObjectKind::kSymbol).front().id;
    ASSERT_EQ(database.DeleteUserObject(id), RecordResult::kOk);
    UserObjectRecord later = UserObjectRecord::Symbol(At(45, 11), 7, user_colour::kGreen, 1'700'000'000);
    // The id is used again on purpose, at 45 N instead of 60 N. An id alone is therefore not
    // enough to delete by: the object must still be the one that was noted.
    later.id = id;
    ASSERT_EQ(database.AddObjectWithId(later), RecordResult::kOk);
    EXPECT_EQ(files.DeleteObjectsOf(database, {"->north.zip"}), 0) << "another object now has the id";
    EXPECT_TRUE(database.Object(id));

    // Even one at the same place: the file that brought it last owns the id.
    Import("->north.zip", Archive("north.zip", {45}));
    ASSERT_TRUE(files.NoteImport("->south.zip", ImportedFiles::StoredObjects(database, {id})));
    // Two symbols exist now: `later` under the old id and the one just imported under another.
    // North takes the imported one, since south was noted last for the old id, and south then
    // takes `later`, which leaves 2 - 2 = 0.
    const std::size_t before = Symbols();
    EXPECT_EQ(files.DeleteObjectsOf(database, {"->north.zip"}), 1);
    EXPECT_TRUE(database.Object(id));
    EXPECT_EQ(files.DeleteObjectsOf(database, {"->south.zip"}), 1);
    EXPECT_EQ(Symbols(), before - 2);
}

TEST_F(DataSetsTest, EmptyingSetFLeavesTheSetInUseAndItsDepths) {
    Symbol(50);
    ASSERT_TRUE(data.OpenUserDataSet(DataSet::kA));
    const UserObjectRecord kept = Symbol(51);
    // F is not the open set here, so emptying it must leave A open with its symbol. Further down F
    // is emptied while in use, and then the picture has to lose its symbols too.
    ASSERT_TRUE(data.EmptyDataSet(DataSet::kF));
    EXPECT_TRUE(database.IsOpen());
    EXPECT_EQ(database.Set(), DataSet::kA);
    EXPECT_TRUE(database.Object(kept.id));
    ASSERT_TRUE(data.OpenUserDataSet(DataSet::kF));
    EXPECT_EQ(Symbols(), 0U) << "the set is made anew, empty";

    Symbol(52);
    ASSERT_TRUE(data.EmptyDataSet(DataSet::kF));
    EXPECT_EQ(database.Set(), DataSet::kF);
    EXPECT_EQ(Symbols(), 0U);
    EXPECT_TRUE(data.picture.Objects(ObjectKind::kSymbol).empty());
    EXPECT_TRUE(QFile::exists(folder.Path("Data_F/seadpt.dat")));
}

TEST_F(DataSetsTest, TheExtraSetsAreTheMaskBarTheOneInUse) {
    Symbol(50);  // into F
    ASSERT_TRUE(data.OpenUserDataSet(DataSet::kB));
    Symbol(51);
    Symbol(52);
    ASSERT_TRUE(data.OpenUserDataSet(DataSet::kA));
    settings.ActiveDataSetMask = 1;
    // The bits stand for A, B and F. A is in use and drops out, which leaves B with two symbols
    // and then F with one, in the order of the bits.
    settings.ExtraDataSetMask = 1 | 2 | 32;
    ExtraDataSets extra(folder.Folder(), settings, clock);
    extra.Reload();
    const std::vector<const UserData*> sets = extra.Sets();
    ASSERT_EQ(sets.size(), 2U);
    EXPECT_EQ(sets[0]->picture.Objects(ObjectKind::kSymbol).size(), 2U);
    EXPECT_EQ(sets[1]->picture.Objects(ObjectKind::kSymbol).size(), 1U);
    EXPECT_FALSE(sets[0]->database.IsOpen()) << "a set that is only drawn holds no file open";

    settings.ExtraDataSetMask = 0;
    extra.Reload();
    EXPECT_TRUE(extra.Sets().empty());
}

}  // namespace
}  // namespace kestrova
