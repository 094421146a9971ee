/*
 * Works the console's data page as an operator would and checks what reaches the database, the
 * archives and the page's own controls. Widgets are found by object name, lists are worked through
 * their activated signal, and Answer closes the boxes that open on the way. Imports read files
 * that the test has put into the Data folder beforehand. For sending, an FTP server in the test
 * plays the other console, and its address and port have to be in the settings files before Start.
 * Several tests switch between the sets of data, and the helpers for symbols work on the set in
 * use.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>

#include "geo/units.h"
#include "helmdeck_fixture.h"
#include "links/ftp_server.h"
#include "platform/files.h"
#include "platform/zip_archive.h"
#include "userdata/exchange/transfer_archive.h"
#include "userdata/exchange/transfer_seal.h"

namespace kestrova {
namespace {

// Two different loopback addresses let the peer tell the console by the address it calls from,
// although both run on one machine.
const QHostAddress kOwnAddress("127.0.0.11");
const QHostAddress kPeerAddress("127.0.0.12");
const FtpLogin kLogin{"console", "for-the-test"};

/// The other console's FTP server, which keeps what this one sends.
class DataPageTest : public HelmdeckTest {
protected:
    DataPageTest()
        : peer_({.folder = peer_folder_.Path(),
                 .login = kLogin,
                 .is_peer = [](const QHostAddress& from) { return from.isEqual(kOwnAddress); },
                 .clock = peer_clock_}) {}

    [[nodiscard]] bool StartWithPeer(const QString& replication_key = {}) {
        // Listening on port 0 makes the system pick a free port. The probe is closed at the end of
        // each turn, which frees the port for the FTP server. After 20 vain tries, or if the port
        // is taken in between, the method returns false and the console is not started.
        quint16 port = 0;
        for (int tries = 0; tries < 20 && port == 0; ++tries) {
            QTcpServer probe;
            if (probe.listen(kPeerAddress, 0)) port = probe.serverPort();
        }
        if (port == 0 || !peer_.Listen(kPeerAddress, port)) return false;
        IniFile settings(home.Path("Kestrova.ini"));
        settings.WriteString("Setup", "sorvik_net_own_ip", kOwnAddress.toString());
        settings.WriteString("NmeaPort", "tcp_adr_6", kPeerAddress.toString());
        settings.WriteString("NmeaPort", "export_id", "Bridge 2");
        IniFile platform(home.Path("Platform.ini"));
        platform.WriteString("Network", "FtpPort", QString::number(port));
        platform.WriteString("Network", "FtpUser", kLogin.user);
        platform.WriteString("Network", "FtpPassword", kLogin.password);
        if (!replication_key.isEmpty()) platform.WriteString("Network", "ReplicationKey", replication_key);
        // Both files have to be on disk before the console starts, and the chain stops at the
        // first failure, so it never starts on half of the settings.
        return settings.Save() && platform.Save() && Start();
    }

    // Gives 0 when the route could not be stored. That is why a test may check two routes at once
    // by their product, which is 0 as soon as one of them failed.
    std::int32_t AddRoute(double latitude, const QString& name) {
        const std::vector<GeoPoint> points{ToGeoPoint(LatLon{latitude, 10.0}), ToGeoPoint(LatLon{latitude, 10.2})};
        return Built().data.user_data.routes.Create(points, name).value_or(0);
    }

    QWidget& Page() { return *Shared().form.findChild<QWidget*>("TabData"); }

    /// The names of the routes in the archive that the peer received.
    QStringList Received() {
        QStringList names;
        const auto members = ReadZip(peer_folder_.Path("TransferData.zip"), {"grivlv.dat"});
        if (!members || members->empty()) return names;
        // The raw content is searched for these two names only, and in this order, so the result
        // doesn't depend on the order in the archive. Another route would go unnoticed, and a
        // missing or unreadable archive gives an empty list.
        for (const char* name : {"North", "South"}) {
            if (members->front().content.contains(name)) names << name;
        }
        return names;
    }

    /// Answers the box or chooser that the page opened last.
    void Answer(const char* window, const char* button, const QString& name = {}) {
        // The value is null when there is no such box, so the test reports the box's name instead
        // of crashing.
        QWidget* box = Shared().form.findChildren<QWidget*>(window).value(0);
        ASSERT_NE(box, nullptr) << window;
        if (!name.isEmpty()) box->findChild<QLineEdit*>("edName")->setText(name);
        auto* answer = box->findChild<QPushButton*>(button);
        ASSERT_NE(answer, nullptr) << button;
        answer->click();
        // A box that deletes itself later would still be a child of the form here, as the event
        // loop is not reached between two steps of a test. Sending the deferred deletions now
        // keeps the next search by name from finding the old box.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Looks inside the data page only, which is why the boxes on the form go through Answer. A
    // missing control is reported by EXPECT, because ASSERT can't be used in a function that
    // returns a value; the caller then gets null.
    template <typename Control = QPushButton>
    Control* Find(const char* name) {
        auto* control = Page().findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    /// Starts an import of the file in Data with only `kind` ticked; the box that follows is left open.
    void ImportOnly(const char* kind, const QString& name) {
        Q_EMIT Find<QComboBox>("rgDataData")->activated(1);
        for (const char* box : {"ckRoutes", "ckTracks", "ckSymbols", "ckLines", "ckDepths"}) {
            // Clicks a box only when its state differs from the one wanted, so the page's own
            // handlers run as for an operator and the ticks left by an earlier import don't
            // matter.
            if (Find<QCheckBox>(box)->isChecked() != (QString(box) == kind)) Find<QCheckBox>(box)->click();
        }
        Find("btnDataExecute")->click();
        Answer("FileChooser", "btnOK", name);
    }
    // Counts in the set in use, so the number changes with the choice of a set as well as with an
    // import.
    std::size_t Symbols() { return Built().data.user_data.database.Objects(ObjectKind::kSymbol).value().size(); }
    void AddSymbol(double latitude) {
        // The time, in seconds since 1970, falls in November 2023. The tests with dated files rely
        // on it, as an object of 2020 is older than this one.
        UserObjectRecord symbol =
            UserObjectRecord::Symbol(ToGeoPoint(LatLon{latitude, 10.0}), 7, user_colour::kRed, 1'700'000'000);
        ASSERT_EQ(Built().data.user_data.database.AddObject(symbol, IdRange::kSymbol), RecordResult::kOk);
    }

    // The folder and the clock have to stand before the server, whose constructor is given both:
    // members are built in the order of their declaration and destroyed in the reverse order.
    TempFolder peer_folder_;
    ManualClock peer_clock_;
    FtpServer peer_;
};

TEST_F(DataPageTest, AFileImportedIntoSetFCanBeTakenAwayAgain) {
    ASSERT_TRUE(Start());
    AddSymbol(54.1);
    AddSymbol(54.2);
    home.Folder().MakeFolder("Data");
    // Made while set A is in use and holds just these two symbols, so the import into F brings
    // exactly two.
    ASSERT_TRUE(WriteBackupArchive(Built().data.user_data.database, {.symbols = true}, home.Path("Data/marks.zip")));

    EXPECT_FALSE(Find("btnFiles")->isEnabled());
    Find<QRadioButton>("ckDbF")->click();
    EXPECT_TRUE(Find("btnFiles")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>("ckDbxF")->isEnabled()) << "the set in use is not drawn twice";
    AddSymbol(54.3);  // the operator's own, in F
    Q_EMIT Find<QComboBox>("rgDataData")->activated(1);
    if (!Find<QCheckBox>("ckSymbols")->isChecked()) Find<QCheckBox>("ckSymbols")->click();
    Find("btnDataExecute")->click();
    Answer("FileChooser", "btnOK", "marks.zip");
    Answer("MessageBox", "btnOK");
    // Two from the archive and the one that the operator placed in F.
    ASSERT_EQ(Symbols(), 3U);
    auto* list = Find<QListWidget>("lbFiles");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "->marks.zip");
    // The list of files is kept on disk too, with the same text as the row; after the delete below
    // the file has to be empty as well.
    EXPECT_EQ(ReadTextLines(home.Path("Temp/paths.txt")), QStringList({"->marks.zip"}));

    Find("btnFiles")->click();
    EXPECT_FALSE(Page().findChild<QWidget*>("pnFiles")->isHidden());
    // The page is left on "to file" on purpose, so that "from file" after reopening can come only
    // from the reopening.
    Q_EMIT Find<QComboBox>("rgDataData")->activated(0);
    Shared().commands.Execute(Command::kTools, false);
    Shared().commands.Execute(Command::kTools, true);
    EXPECT_EQ(Find<QComboBox>("rgDataData")->currentIndex(), 1) << "opened again, the files' page reads from file";
    // The pointer's place is taken relative to the top of the pages, so the expected point is 60
    // to the right and 10 down from there.
    const QPoint on_tabs =
        Shared().side_panel.mapFromGlobal(QCursor::pos()) - QPoint(0, Shared().side_panel.PagesTop());
    EXPECT_EQ(on_tabs, QPoint(60, 10)) << "the pointer is on the tabs";
    Find("btnFiles")->click();
    EXPECT_FALSE(Find("btnFilesSelDel")->isEnabled()) << "until a file is chosen";
    list->item(0)->setSelected(true);
    ASSERT_TRUE(Find("btnFilesSelDel")->isEnabled());
    Find("btnFilesSelDel")->click();
    EXPECT_EQ(Symbols(), 1U) << "the file's two symbols are gone, the operator's stays";
    EXPECT_EQ(list->count(), 0);
    Find("btnFilesOk")->click();
    EXPECT_TRUE(Page().findChild<QWidget*>("pnFiles")->isHidden());
    EXPECT_EQ(ReadTextLines(home.Path("Temp/paths.txt")), QStringList());

    // This button empties the whole set after a question, the operator's own symbol included,
    // while the delete above took only what came with the chosen file.
    Find("btnFilesAllDel")->click();
    Answer("MessageBox", "btnYes");
    EXPECT_EQ(Symbols(), 0U);
    Find<QRadioButton>("ckDbA")->click();
    EXPECT_EQ(Symbols(), 2U) << "set A is untouched";
}

// The closed box takes the colour of the recording mode; its open list shows every mode plainly.
TEST_F(DataPageTest, TheListOfDepthModesIsPlainWhileDepthsAreRecorded) {
    ASSERT_TRUE(Start());
    auto* modes = Find<QComboBox>("cmbDepthSave");
    modes->setCurrentIndex(1);
    // Setting the index from code doesn't emit activated, which Qt keeps for a choice by the user,
    // so the signal is sent by hand.
    Q_EMIT modes->activated(1);
    // The colour of the parent serves as the measure: the closed box has to differ from it and the
    // open list has to match it.
    const QColor plain = modes->parentWidget()->palette().color(QPalette::Base);
    EXPECT_NE(modes->palette().color(QPalette::Base), plain);
    EXPECT_EQ(modes->view()->palette().color(QPalette::Base), plain);
}

// X steps the recording through its four modes; after "max" it is off again, and the recording stops.
TEST_F(DataPageTest, TheKeyXStepsTheDepthRecordingRound) {
    ASSERT_TRUE(Start());
    const Settings& settings = Shared().settings;
    auto* modes = Find<QComboBox>("cmbDepthSave");
    // Five presses for four modes: the fourth comes back to 0 and the fifth shows that the round
    // begins again.
    for (const int expected : {1, 2, 3, 0, 1}) {
        QTest::keyClick(&Shared().form, Qt::Key_X);
        EXPECT_EQ(settings.DepthSaveMode, expected);
        EXPECT_EQ(modes->currentIndex(), expected);
        EXPECT_EQ(settings.DepthRecordingOn, expected != 0);
    }
}

TEST_F(DataPageTest, ASetTickedBesideTheOneInUseIsDrawnUntilAnotherIsChosen) {
    ASSERT_TRUE(Start());
    Find<QRadioButton>("ckDbB")->click();
    AddSymbol(54.1);
    Find<QRadioButton>("ckDbA")->click();
    Find<QCheckBox>("ckDbxB")->click();
    // A tick for B alone gives 2, the second bit of the mask.
    EXPECT_EQ(Shared().settings.ExtraDataSetMask, 2);
    ASSERT_EQ(Built().data.extra_sets.Sets().size(), 1U);
    EXPECT_EQ(Built().data.extra_sets.Sets()[0]->picture.Objects(ObjectKind::kSymbol).size(), 1U);
    // Choosing C takes the tick from B, although B is not the set that comes into use; the ticks
    // last only until the next choice.
    Find<QRadioButton>("ckDbC")->click();
    EXPECT_EQ(Shared().settings.ExtraDataSetMask, 0);
    EXPECT_FALSE(Find<QCheckBox>("ckDbxB")->isChecked());
    EXPECT_TRUE(Built().data.extra_sets.Sets().empty());
}

TEST_F(DataPageTest, ExecuteSendsTheRoutesToTheOtherConsole) {
    ASSERT_TRUE(StartWithPeer());
    const std::int32_t north = AddRoute(54.6, "North");
    const std::int32_t south = AddRoute(54.2, "South");
    ASSERT_NE(north * south, 0);
    auto* operation = Page().findChild<QComboBox*>("rgDataData");
    ASSERT_NE(operation, nullptr);
    // The other console adds an entry in third place, named after export_id, and moves "Delete"
    // from index 2 to 3.
    ASSERT_EQ(operation->count(), 4);
    EXPECT_EQ(operation->itemText(2), "to Bridge 2");
    Q_EMIT operation->activated(2);
    auto* routes = Page().findChild<QCheckBox*>("ckRoutes");
    ASSERT_NE(routes, nullptr);
    if (!routes->isChecked()) routes->click();

    bool received = false;
    // Connected before Execute is pressed, so that the arrival can't be missed.
    QObject::connect(&peer_, &FtpServer::ArchiveReceived, [&received] { received = true; });
    Page().findChild<QRadioButton*>("rbDataAll")->click();
    ASSERT_TRUE(Find<QCheckBox>("ckDataArea")->isChecked()) << "a send starts limited to an area";
    Find<QCheckBox>("ckDataArea")->click();
    Page().findChild<QPushButton*>("btnDataExecute")->click();
    ASSERT_TRUE(WaitUntil([&] { return received; }));
    EXPECT_EQ(Received(), QStringList({"North", "South"}));
    // The peer's signal tells only that the archive has arrived. The page finishes its side on its
    // own, so this needs a wait of its own.
    ASSERT_TRUE(WaitUntil([&] { return operation->currentIndex() == 1; })) << "the upload ends on \"from file\"";
    EXPECT_EQ(Shared().settings.data_operation, DataOperation::kImport);
}

TEST_F(DataPageTest, WithAReplicationKeyWhatThePageSendsIsSealed) {
    ASSERT_TRUE(StartWithPeer("the ship's own key"));
    ASSERT_NE(AddRoute(54.6, "North"), 0);
    Q_EMIT Page().findChild<QComboBox*>("rgDataData")->activated(2);
    if (!Find<QCheckBox>("ckRoutes")->isChecked()) Find<QCheckBox>("ckRoutes")->click();
    bool received = false;
    QObject::connect(&peer_, &FtpServer::ArchiveReceived, [&received] { received = true; });
    Page().findChild<QRadioButton*>("rbDataAll")->click();
    Find<QCheckBox>("ckDataArea")->click();  // the whole database, not an area
    Find("btnDataExecute")->click();
    ASSERT_TRUE(WaitUntil([&] { return received; }));
    // The route's name can still be read in the sealed archive; the seal is checked apart from the
    // content, with the same key that went into the settings.
    EXPECT_EQ(Received(), QStringList({"North"}));
    const SealVerdict verdict = CheckTransferSeal(peer_folder_.Path("TransferData.zip"), "the ship's own key");
    EXPECT_EQ(verdict.check, SealCheck::kSound);
    EXPECT_EQ(verdict.seal.sender, kOwnAddress.toString());
}

TEST_F(DataPageTest, ReadingBackTheArchiveJustWrittenLeavesTheRouteInUseAlone) {
    ASSERT_TRUE(Start());
    const std::int32_t id = AddRoute(54.6, "North");
    ASSERT_TRUE(Built().data.user_data.routes.Load(Shared().routes.PrimaryRoute, id));
    home.Folder().MakeFolder("Data");
    ASSERT_TRUE(WriteBackupArchive(Built().data.user_data.database, {.routes = true}, home.Path("Data/routes.zip")));

    Q_EMIT Find<QComboBox>("rgDataData")->activated(1);
    if (!Find<QCheckBox>("ckRoutes")->isChecked()) Find<QCheckBox>("ckRoutes")->click();
    Find("btnDataExecute")->click();
    Answer("FileChooser", "btnOK", "routes.zip");
    QStringList titles;
    // Gathers the title of each box in turn and closes it, since Answer removes it before the next
    // search. The limit of five keeps a box that always returns from holding the test for ever.
    for (int box = 0; box < 5; ++box) {
        QWidget* shown = Shared().form.findChild<QWidget*>("MessageBox");
        if (shown == nullptr) break;
        titles << shown->windowTitle();
        Answer("MessageBox", "btnOK");
    }
    EXPECT_EQ(titles, QStringList({"Transferred"})) << "the copy came in beside the route in use";
    // The stored route and its copy: the import adds a second one and doesn't overwrite the route
    // that is loaded.
    EXPECT_EQ(Built().data.user_data.database.Objects(ObjectKind::kRoute).value().size(), 2U);
}

TEST_F(DataPageTest, ARouteListFileBringsInItsDepths) {
    ASSERT_TRUE(Start());
    home.Folder().MakeFolder("Data");
    // Of the three depths, 12.5 and 7.25 are taken and -3 counts as the one error. The last line
    // is a symbol, whose kind is not ticked; it is left out without being counted as an error.
    ASSERT_TRUE(SaveFile(home.Path("Data/soundings.lst"),
                         "$PZWQD,12.5,5410.000,N,01000.000,E\r\n"
                         "$PZWQD,7.25,5410.010,N,01000.020,E\r\n"
                         "$PZWQD,-3,5410.020,N,01000.040,E\r\n"
                         "$PZWQS,1,1,5410.000,N,01000.000,E,Buoy\r\n"));
    const auto import = [&](const QString& name) {
        ImportOnly("ckDepths", name);
        QWidget* box = Shared().form.findChild<QWidget*>("MessageBox");
        // The text has to be read before Answer, which deletes the box.
        const QString said = box ? box->findChild<QLabel*>("txMessage")->text() : QString();
        if (box) Answer("MessageBox", "btnOK");
        return said;
    };
    EXPECT_EQ(import("soundings.lst"), "depths:2 error:1") << "a depth above the surface is refused";
    EXPECT_EQ(Symbols(), 0U) << "only the depths are taken";
}

// An imported object older than the stored one at its position replaces it only when the operator says so.
TEST_F(DataPageTest, AnOlderImportedObjectReplacesTheStoredOneOnlyWhenTheOperatorAgrees) {
    ASSERT_TRUE(Start());
    home.Folder().MakeFolder("Data");
    // All the files name the same position, so each import after the first meets the object
    // already stored there. The text opens with day, month, year and time: "140324 0905" is 14
    // March 2024, 09:05.
    const auto write = [&](const char* name, const char* dated_text) {
        return SaveFile(home.Path(QString("Data/") + name),
                        QByteArray("$PZWQS,1,1,5410.000,N,01000.000,E,") + dated_text + "\r\n");
    };
    ASSERT_TRUE(write("newer.lst", "010125 1200 Buoy"));
    ASSERT_TRUE(write("older.lst", "140324 0905 Wreck"));
    ASSERT_TRUE(write("oldest.lst", "010119 1200 Rock"));
    const auto import = [&](const QString& name) { ImportOnly("ckSymbols", name); };
    const auto stored_name = [&] {
        const auto symbols = Built().data.user_data.database.Objects(ObjectKind::kSymbol).value();
        // With any number of symbols but one it gives the count, so a duplicate shows up in the
        // failure message.
        return symbols.size() == 1 ? symbols.front().name : QString("%1 symbols").arg(symbols.size());
    };
    const auto question = [&]() -> QWidget* {
        QWidget* box = Shared().form.findChild<QWidget*>("DlgCopy");
        // A box that still exists but is hidden counts as no question.
        return box && box->isVisible() ? box : nullptr;
    };

    import("oldest.lst");
    Answer("MessageBox", "btnOK");
    import("newer.lst");
    EXPECT_EQ(question(), nullptr) << "a newer object replaces the stored one unasked";
    Answer("MessageBox", "btnOK");
    ASSERT_EQ(stored_name(), "Buoy");

    import("older.lst");
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(question()->windowTitle(),
              "Replace symbol " +
                  QString::number(Built().data.user_data.database.Objects(ObjectKind::kSymbol).value().front().id));
    EXPECT_EQ(question()->findChild<QLabel*>("Text")->text(), "Buoy");
    EXPECT_EQ(question()->findChild<QLabel*>("TxtOlder")->text(), "14/03-24 09:05");
    Answer("DlgCopy", "btnNo");
    EXPECT_EQ(question(), nullptr);
    Answer("MessageBox", "btnOK");
    EXPECT_EQ(stored_name(), "Buoy");

    import("older.lst");
    Answer("DlgCopy", "btnYes");
    Answer("MessageBox", "btnOK");
    EXPECT_EQ(stored_name(), "Wreck");
}

TEST_F(DataPageTest, AnOlderObjectOfAFileReplacesTheStoredOneOnlyWhenTheOperatorSaysSo) {
    ASSERT_TRUE(Start());
    Find<QRadioButton>("ckDbF")->click();
    AddSymbol(54.1);  // of November 2023
    home.Folder().MakeFolder("Data");
    // 5406.000 means 54 degrees and 6 minutes, or 54.1, where the stored symbol lies; 5412.000 is
    // 54.2, where there is nothing yet. Both objects date from 1 January 2020, so only the first
    // one calls for a question.
    ASSERT_TRUE(SaveFile(home.Path("Data/marks.lst"),
                         "$PZWQS,1,1,5406.000,N,01000.000,E,010120 1200 Old\r\n"
                         "$PZWQS,1,1,5412.000,N,01000.000,E,010120 1200 New\r\n"));
    const auto import = [&](const char* answer) {
        Q_EMIT Find<QComboBox>("rgDataData")->activated(1);
        for (const char* kind : {"ckRoutes", "ckTracks", "ckLines", "ckDepths"}) {
            if (Find<QCheckBox>(kind)->isChecked()) Find<QCheckBox>(kind)->click();
        }
        if (!Find<QCheckBox>("ckSymbols")->isChecked()) Find<QCheckBox>("ckSymbols")->click();
        Find("btnDataExecute")->click();
        Answer("FileChooser", "btnOK", "marks.lst");
        // The summary may come only after the question is settled, because its number of symbols
        // depends on the answer.
        EXPECT_EQ(Shared().form.findChild<QWidget*>("MessageBox"), nullptr) << "no count before the answer";
        Answer("DlgCopy", answer);
        QWidget* box = Shared().form.findChild<QWidget*>("MessageBox");
        const QString said = box ? box->findChild<QLabel*>("txMessage")->text() : QString();
        if (box) Answer("MessageBox", "btnOK");
        return said;
    };
    const auto name_at = [&](double latitude) {
        const auto found =
            Built().data.user_data.database.ObjectStartingAt(ObjectKind::kSymbol, ToMinutePoint(LatLon{latitude, 10}));
        // A word of its own for "nothing found", since the symbol made by AddSymbol is given no
        // name.
        return found ? found->name : QString("none");
    };

    // One symbol is counted, the one at the free position; the refused one appears neither as a
    // symbol nor as an error.
    EXPECT_EQ(import("btnNo"), "routes:0 tracks:0 symbols:1 lines:0 error:0");
    EXPECT_EQ(name_at(54.1), "") << "the newer one stays";
    EXPECT_EQ(name_at(54.2), "New");
    EXPECT_EQ(import("btnYes"), "routes:0 tracks:0 symbols:1 lines:0 error:0") << "New is there already";
    EXPECT_EQ(name_at(54.1), "Old");
    EXPECT_EQ(Symbols(), 2U);

    // Set F has noted what the answer stored as the file's too.
    Find("btnFiles")->click();
    Find<QListWidget>("lbFiles")->item(0)->setSelected(true);
    Find("btnFilesSelDel")->click();
    // Both are gone: New came in with the first import, and Old only through the answer to the
    // second.
    EXPECT_EQ(Symbols(), 0U);
}

// An object that the operator let replace a stored one is the file's, and goes with the file's other objects.
TEST_F(DataPageTest, AnObjectThatReplacedAnotherInSetFGoesWithItsFile) {
    ASSERT_TRUE(Start());
    home.Folder().MakeFolder("Data");
    // The newer file is named first, because only an older object that meets a newer one brings up
    // the question.
    for (const auto& [name, text] : {std::pair{"newer.lst", "010125 1200 Buoy"}, {"older.lst", "140324 0905 Wreck"}}) {
        ASSERT_TRUE(SaveFile(home.Path(QString("Data/") + name),
                             QByteArray("$PZWQS,1,1,5410.000,N,01000.000,E,") + text + "\r\n"));
    }
    Find<QRadioButton>("ckDbF")->click();
    ImportOnly("ckSymbols", "newer.lst");
    Answer("MessageBox", "btnOK");
    ImportOnly("ckSymbols", "older.lst");
    Answer("DlgCopy", "btnYes");
    Answer("MessageBox", "btnOK");
    ASSERT_EQ(Symbols(), 1U);

    auto* list = Find<QListWidget>("lbFiles");
    ASSERT_EQ(list->count(), 2);
    Find("btnFiles")->click();
    list->findItems("->older.lst", Qt::MatchExactly).value(0)->setSelected(true);
    Find("btnFilesSelDel")->click();
    // The buoy that the wreck replaced doesn't come back when the wreck's file is taken away.
    EXPECT_EQ(Symbols(), 0U) << "the wreck came with the older file";
}

TEST_F(DataPageTest, TheTracksCanBeChosenFromTheDisplayOnceTheTrackWindowHasShownThem) {
    ASSERT_TRUE(Start());
    Q_EMIT Find<QComboBox>("rgDataData")->activated(0);
    Find<QRadioButton>("rbDataShown")->click();
    auto* tracks = Find<QCheckBox>("ckTracks");
    ASSERT_FALSE(tracks->isEnabled()) << "no track is shown";
    auto* window = Shared().form.findChild<QWidget*>("TrackDlg");
    // Show has to enable the tick box, which was disabled before, and Hide has to disable it
    // again, so the order of the two matters.
    for (const auto& [button, shown] : {std::pair("btnShow", true), std::pair("btnHide", false)}) {
        Shared().commands.Execute(Command::kTrack, true);
        ASSERT_TRUE(window->isVisible());
        window->findChild<QPushButton*>(button)->click();
        EXPECT_EQ(tracks->isEnabled(), shown) << button;
    }
}

TEST_F(DataPageTest, EveryWorkButFromFileStartsLimitedToAnArea) {
    ASSERT_TRUE(Start());
    auto* operation = Find<QComboBox>("rgDataData");
    auto* area = Find<QCheckBox>("ckDataArea");
    const auto choose = [operation](int entry) { Q_EMIT operation->activated(entry); };
    choose(0);
    EXPECT_TRUE(area->isChecked()) << "to file";
    EXPECT_TRUE(area->isEnabled());
    area->click();
    EXPECT_FALSE(area->isChecked()) << "the operator may take the whole database";
    choose(1);
    EXPECT_FALSE(area->isChecked()) << "from file";
    // "Delete" is the last entry, but its index depends on whether another console is listed, so
    // it is reckoned from the count.
    choose(operation->count() - 1);
    EXPECT_TRUE(area->isChecked());
    EXPECT_FALSE(area->isEnabled()) << "Delete";
    // The delete had locked the tick box; going back has to free it and still leave the area
    // ticked, although it was unticked by hand earlier.
    choose(0);
    EXPECT_TRUE(area->isChecked()) << "to file, after a delete";
    EXPECT_TRUE(area->isEnabled());
}

// The box that asks for the area takes the pointer, whichever work it is for; Cancel leaves nothing to pick.
TEST_F(DataPageTest, TheAreaBoxTakesThePointerForAnExportAsForADelete) {
    ASSERT_TRUE(Start());
    QWidget& form = Shared().form;
    // The point is the middle of the form, halves rounded up, then 25 to the left and 60 down. A
    // form of 1280 by 1024 gives 615, 572.
    const QPoint box = form.mapToGlobal(QPoint((form.width() + 1) / 2 - 25, (form.height() + 1) / 2 + 60));
    auto* operation = Find<QComboBox>("rgDataData");
    for (const int entry : {0, operation->count() - 1}) {
        Q_EMIT operation->activated(entry);
        // Moved to the corner before each round, so that the second round can't pass on the place
        // left by the first.
        QCursor::setPos(0, 0);
        Find("btnDataExecute")->click();
        EXPECT_EQ(QCursor::pos(), box) << entry;
        Answer("MessageBox", "btnCancel");
        EXPECT_FALSE(Shared().interaction.AreaPickOn) << entry;
    }
}

// With the display selection the objects can be chosen only while the chart shows them; Hide in the object filter
// puts them away, and the page follows.
TEST_F(DataPageTest, TheObjectFiltersHideTakesTheObjectsOutOfTheDisplaySelection) {
    ASSERT_TRUE(Start());
    Built().objects.commands.SymbolExecute();
    TSymbDlg& filter = Built().route_windows.object_filter;
    ASSERT_TRUE(filter.isVisible());
    Q_EMIT Find<QComboBox>("rgDataData")->activated(0);  // to file
    Find<QRadioButton>("rbDataShown")->click();
    ASSERT_TRUE(Find<QRadioButton>("rbDataShown")->isChecked());
    auto* symbols = Find<QCheckBox>("ckSymbols");
    ASSERT_TRUE(symbols->isEnabled());
    filter.findChild<QPushButton*>("btnHide")->click();
    // Lets the events still queued run before the page is looked at.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Shared().settings.symbol_btn_down);
    EXPECT_FALSE(symbols->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>("ckLines")->isEnabled());
}

TEST_F(DataPageTest, WhileAreasToDeleteArePickedTheHintTellsTheMouseButtons) {
    ASSERT_TRUE(Start());
    // The hint is tied to this setting, so it is switched on before the picking starts.
    Shared().settings.hints = true;
    auto* operation = Find<QComboBox>("rgDataData");
    Q_EMIT operation->activated(operation->count() - 1);
    Find("btnDataExecute")->click();
    Answer("MessageBox", "btnOK");
    ASSERT_TRUE(Shared().interaction.AreaPickOn);
    auto* hint = Shared().form.findChild<QWidget*>("pnBrgHint");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(WaitUntil([hint] { return hint->isVisible(); }));
    const auto text = [hint](const char* name) { return hint->findChild<QLabel*>(name)->text(); };
    EXPECT_EQ(text("txBrgHintMiddle"), "Pan");
    EXPECT_EQ(text("txBrgHintRight"), "Cancel");

    // Execute again while picking: the operator has read it.
    Find("btnDataExecute")->click();
    // Pressing Execute again puts away only the hint; the picking goes on.
    EXPECT_TRUE(Shared().interaction.AreaPickOn);
    EXPECT_TRUE(WaitUntil([hint] { return hint->isHidden(); }));
}

TEST_F(DataPageTest, WithoutAnotherConsoleThereIsNothingToSendTo) {
    ASSERT_TRUE(Start());
    auto* operation = Page().findChild<QComboBox*>("rgDataData");
    ASSERT_NE(operation, nullptr);
    QStringList entries;
    for (int entry = 0; entry < operation->count(); ++entry) entries << operation->itemText(entry);
    // The counterpart of the sending tests: without a peer in the settings the entry between "from
    // file" and "Delete" is missing.
    EXPECT_EQ(entries, QStringList({"to file", "from file", "Delete"}));
}

}  // namespace
}  // namespace kestrova
