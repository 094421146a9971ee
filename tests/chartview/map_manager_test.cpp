/*
 * Checks how MapManager loads, orders, suspends and drops chart databases, and what its views and
 * listeners notice of it. The fixture supplies the manager, an attached view and a loaded database
 * named Coast that is not on disk, so once removed it cannot be loaded again by name. Databases
 * that must come back are therefore created in the library first. A suspension starts with
 * RemoveDatabaseAndRedraw, and AddDatabaseAndRedraw ends it by loading what is still wanted.
 */
#include <QDir>

#include "chart_fixture.h"

namespace kestrova {
namespace {

// Keeps the order of the collection, which is what the tests compare; GetDatabaseNameList sorts by
// name and would hide it.
QStringList NamesOf(const ChartDatabases& databases) {
    QStringList names;
    for (const auto& database : databases) names << database->Name();
    return names;
}

class MapManagerTest : public ChartViewTest {
protected:
    // AddBase loads by name from the library, so the database has to be created there first. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    void InstallAndLoad(const QString& name) {
        ASSERT_TRUE(manager_.Library().Create(name));
        ASSERT_TRUE(manager_.AddBase(name));
    }
};

TEST_F(MapManagerTest, AConsoleWithoutChartsStartsWithAnEmptyDefaultDatabase) {
    manager_.RemoveBase("Coast");
    EXPECT_EQ(manager_.CheckChartInstallation(), ChartInstallation::kReady);
    EXPECT_TRUE(manager_.Init());
    EXPECT_TRUE(manager_.AddBase(""));
    EXPECT_FALSE(manager_.AddBase("")) << "it is loaded already";
    // Each name in the list is closed by a semicolon, the last one too.
    EXPECT_EQ(manager_.GetDatabaseNameList(), "ENC;");
    Picture();
    EXPECT_FALSE(view_.CheckChartAtPosition());
    EXPECT_TRUE(manager_.RemoveBase(""));
    EXPECT_FALSE(manager_.RemoveBase(""));
    EXPECT_FALSE(manager_.Init("Missing"));
}

TEST_F(MapManagerTest, TheOwnerIsToldEachStepAndTheSplashWindowWhatIsTakenUp) {
    QStringList told;
    // As the context object of the connection, this ends it when destroyed. It is declared after
    // the list and so goes before it, which keeps a later notice from the fixture's manager from
    // writing to a list that is gone.
    const QObject listening;
    QObject::connect(&manager_, &MapManager::Notice, &listening,
                     [&told](ManagerNotice kind, int value, const QString& text) {
                         // The prefix is the kind followed by the value: "01" is kind 0 with value
                         // 1, which in the list below marks the steps that concern databases.
                         told << QString::number(qToUnderlying(kind)) + QString::number(value) + ' ' + text;
                     });
    MapView other(ViewId::kSecond);
    EXPECT_TRUE(manager_.Init());
    manager_.AddView(other, start_);
    EXPECT_FALSE(manager_.AddBase("Coast")) << "loaded already, and told nothing";
    EXPECT_FALSE(manager_.AddBase("Missing"));
    manager_.Library().Create("Second");
    EXPECT_TRUE(manager_.AddBase("Second"));
    EXPECT_FALSE(manager_.RemoveBase("Gone"));
    EXPECT_TRUE(manager_.RemoveBase("Second"));
    manager_.RemoveView(other);
    // Removing the view again finds nothing, but the attempt is still told, with a different
    // closing text.
    manager_.RemoveView(other);
    // The fixture's own view is still attached, so UnInit detaches it, and that pair of notices
    // falls between its Starting and Completed.
    manager_.UnInit();
    EXPECT_EQ(told, QStringList({
                        "00 <MapManager::Init> Starting",
                        "00 <MapManager::Init> Completed successfully",
                        "00 <MapManager::AddView> Attaching MapView to MapManager",
                        "00 <MapManager::AddView> Completed successfully",
                        "01 <MapManager::AddBase> Adding database (Missing)",
                        "01 <MapManager::AddBase> Error adding database (Missing)",
                        "01 <MapManager::AddBase> Adding database (Second)",
                        "01 <MapManager::AddBase> Database (Second) successfully added",
                        "01 <MapManager::RemoveBase> Removing database (Gone)",
                        "01 <MapManager::RemoveBase> Database (Gone) not found. No bases removed.",
                        "01 <MapManager::RemoveBase> Removing database (Second)",
                        "01 <MapManager::RemoveBase> Database (Second) successfully removed",
                        "00 <MapManager::RemoveView> Detaching MapView from MapManager",
                        "00 <MapManager::RemoveView> Completed successfully",
                        "00 <MapManager::RemoveView> Detaching MapView from MapManager",
                        "00 <MapManager::RemoveView> MapView with specified ID not found, no views detached.",
                        "00 <MapManager::UnInit> Starting",
                        "00 <MapManager::RemoveView> Detaching MapView from MapManager",
                        "00 <MapManager::RemoveView> Completed successfully",
                        "00 <MapManager::UnInit> Completed",
                    }));
}

TEST_F(MapManagerTest, OverviewDatabasesYieldToTheOthers) {
    for (const char* name : {"World", "Professional+", "B", "JeppesenPRIMAR"}) InstallAndLoad(name);
    // B was loaded after Coast and goes ahead of it, while the overview databases line up behind
    // both, whenever they were loaded.
    EXPECT_EQ(NamesOf(view_.Databases()), (QStringList{"B", "Coast", "World", "Professional+", "JeppesenPRIMAR"}));
    EXPECT_EQ(manager_.FindDatabase("")->Name(), "JeppesenPRIMAR");
    EXPECT_EQ(manager_.GetDatabaseNameList(), "B;Coast;JeppesenPRIMAR;Professional+;World;");

    // Taken up anew, a database leads again as one just added does.
    InstallAndLoad("A");
    ASSERT_TRUE(manager_.ReloadDatabase("B"));
    // World is the last to be reloaded and still stays behind Coast, whereas B moved ahead of A.
    ASSERT_TRUE(manager_.ReloadDatabase("World"));
    EXPECT_EQ(NamesOf(view_.Databases()), (QStringList{"B", "A", "Coast", "World", "Professional+", "JeppesenPRIMAR"}));
}

TEST_F(MapManagerTest, TheMarkerMustNameItsOwnDatabase) {
    InstallAndLoad("North Sea");
    // Write is given a path relative to the test folder, so the library's full path has to be cut
    // down to that.
    const QString marker =
        QDir(folder_.Path()).relativeFilePath(manager_.Library().FolderOf("North Sea") + "lodex-updating.dat");
    EXPECT_FALSE(manager_.IsDatabaseBeingUpdated("North Sea"));
    // The right name in the second line is not enough when another database stands in the first.
    folder_.Write(marker, "Baltic\r\nNorth Sea\r\n");
    EXPECT_FALSE(manager_.IsDatabaseBeingUpdated("North Sea"));
    folder_.Write(marker, "North Sea\r\n");
    EXPECT_TRUE(manager_.IsDatabaseBeingUpdated("North Sea"));
}

TEST_F(MapManagerTest, ASuspensionBringsBackWhatIsWantedAtItsEnd) {
    for (const char* name : {"A", "B"}) InstallAndLoad(name);
    ASSERT_TRUE(manager_.Library().Create("C"));
    EXPECT_FALSE(manager_.RemoveDatabaseAndRedraw(SuspendMode::kNone)) << "no suspension to start";
    EXPECT_EQ(manager_.Suspension(), SuspendMode::kNone);
    EXPECT_EQ(view_.Databases().size(), 3u);
    ASSERT_TRUE(manager_.RemoveDatabaseAndRedraw(SuspendMode::kRedraw));
    EXPECT_TRUE(view_.Databases().empty());
    // While suspended, AddBase and RemoveBase succeed but only change what will be loaded at the
    // end, so no database appears yet. C is asked for twice and comes back once; B is struck off.
    EXPECT_TRUE(manager_.AddBase("C"));
    EXPECT_TRUE(manager_.AddBase("C"));
    EXPECT_TRUE(manager_.RemoveBase("B"));
    EXPECT_TRUE(manager_.Databases().empty());

    // False here means that not everything came back, not that nothing did: A and C are loaded.
    EXPECT_FALSE(manager_.AddDatabaseAndRedraw()) << "Coast was never on disk";
    EXPECT_EQ(manager_.GetDatabaseNameList(), "A;C;");
}

TEST_F(MapManagerTest, ASuspendedDatabaseGoesWithItsDataAndIsLoadedOnceAgain) {
    InstallAndLoad(kProfessionalDatabase);
    ASSERT_TRUE(manager_.ProfessionalData());
    QStringList told;
    QStringList removed;
    // Declared after both lists so that the connections end before the lists are destroyed.
    const QObject listening;
    QObject::connect(&manager_, &MapManager::Notice, &listening,
                     [&told](ManagerNotice, int, const QString& text) { told << text; });
    QObject::connect(&manager_, &MapManager::DatabaseRemoved, &listening,
                     [&removed](const QString& name) { removed << name; });

    ASSERT_TRUE(manager_.RemoveDatabaseAndRedraw(SuspendMode::kHold));
    EXPECT_FALSE(manager_.ProfessionalData()) << "its professional data goes with it";
    // Coast was loaded first and is removed last.
    EXPECT_EQ(removed, QStringList({kProfessionalDatabase, "Coast"}));
    EXPECT_TRUE(told.contains("<MapManager::RemoveBase> Database (Professional+) successfully removed"));
    EXPECT_TRUE(told.contains("<MapManager::RemoveBase> Database (Coast) successfully removed"));
    ASSERT_TRUE(manager_.RemoveDatabaseAndRedraw(SuspendMode::kHold)) << "a second request queues nothing again";

    // Clearing here limits the count below to the notices given when the suspension ends; a
    // database queued twice would show up as 2.
    told.clear();
    manager_.AddDatabaseAndRedraw();
    EXPECT_EQ(told.count("<MapManager::AddBase> Adding database (Professional+)"), 1);
    EXPECT_EQ(manager_.GetDatabaseNameList(), "Professional+;") << "Coast was never on disk";
    EXPECT_TRUE(manager_.ProfessionalData());
    EXPECT_EQ(manager_.Suspension(), SuspendMode::kNone);
}

TEST_F(MapManagerTest, ThePictureIsHeldWhileOwnShipIsInIt) {
    Picture();
    view_.SetReferencePosition({At(0, 0)});
    // With own ship in the picture this mode keeps the old picture, so even an invalidated view
    // still finds its chart.
    manager_.RemoveDatabaseAndRedraw(SuspendMode::kHoldWhileShipVisible);
    view_.Invalidate();
    Picture();
    EXPECT_TRUE(view_.CheckChartAtPosition());

    // Own ship is now outside the picture. Nothing holds it any longer, so the next drawing comes
    // out without charts and the suspension has turned into a plain kRedraw.
    view_.SetReferencePosition({At(20, 0)});
    view_.Invalidate();
    Picture();
    EXPECT_FALSE(view_.CheckChartAtPosition());
    EXPECT_EQ(manager_.Suspension(), SuspendMode::kRedraw);
}

TEST_F(MapManagerTest, ABackgroundChartIsNoChartAtAPosition) {
    Picture();
    ASSERT_TRUE(view_.CheckChartAtPosition(At(0, 0)));
    manager_.RemoveBase("Coast");
    // AddDatabase takes a database built in memory, where AddBase would look for one in the
    // library.
    manager_.AddDatabase(CoastDatabase("World"));
    view_.Invalidate();
    EXPECT_FALSE(Picture().isNull());
    // The scene does hold a data set at this place, so the refusal that follows comes from its
    // being a background chart and not from an empty picture.
    ASSERT_TRUE(view_.ShownScene()->GetDataSetAt(At(0, 0)));
    EXPECT_FALSE(view_.CheckChartAtPosition(At(0, 0)));
}

TEST_F(MapManagerTest, ASuspensionLeavesTheOwnersBatchOpen) {
    manager_.RemoveBase("Coast");
    view_.BeginUpdate();
    manager_.RemoveDatabaseAndRedraw(SuspendMode::kRedraw);
    EXPECT_FALSE(manager_.AddView(view_));
    // The two calls check the balance of the batch: the first would fail if the suspension or the
    // refused AddView had closed it, and the second would succeed if either had left one of its
    // own open.
    EXPECT_TRUE(view_.EndUpdate());
    EXPECT_FALSE(view_.EndUpdate());
}

TEST_F(MapManagerTest, ViewsAndManagerMayGoInAnyOrder) {
    auto other = std::make_unique<MapView>(ViewId::kSecond);
    other->SetSize({300, 200});
    manager_.AddView(*other, start_);
    // The view is destroyed without RemoveView. The manager must have dropped it by then, or the
    // redraw that follows would reach a destroyed object.
    other.reset();
    manager_.RedrawAllViews();

    manager_.UnInit();
    // Now the other order: the view outlives its link to the manager and has to answer with false
    // or 0 instead of calling on it.
    EXPECT_FALSE(view_.SetScale(50'000));
    EXPECT_EQ(view_.GetScale(), 0);
    EXPECT_FALSE(view_.IsDrawing());
}

TEST_F(MapManagerTest, EverythingMayChangeWhileThreeViewsDraw) {
    // Passing a function rather than one database lets the helper ask for a database as often as
    // it needs one.
    ChangeEverythingWhileThreeViewsDraw([] { return CoastDatabase(); });
}

}  // namespace
}  // namespace kestrova
