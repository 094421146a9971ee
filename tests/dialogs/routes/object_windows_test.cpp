/*
 * Drives the object information window, its picture viewer, the typed position window and the
 * object filter by clicks and keys, and checks what ends up in the database, the settings and the
 * route. In the information window, text is typed into fields that have the focus and stored when
 * the window hides or turns to something else, so most of its tests hide it before they read a
 * record back. The position window stores nothing: it emits signals, and the tests collect them in
 * order.
 */
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "core/language/language_file.h"
#include "core/time/ship_time.h"
#include "dialogs/routes/obj_pic.h"
#include "dialogs/routes/position_dlg.h"
#include "dialogs/routes/query_dlg.h"
#include "dialogs/routes/symb_dlg.h"
#include "route_windows_fixture.h"
#include "support/pictures.h"
#include "userdata/objects/line_store.h"
#include "userdata/tracks/track_points.h"
#include "widgets/controls/number_field.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

// The route has three waypoints, so index 0 is the one with the route's tags and index 2 is a
// plain one. The viewer is declared before the window that refers to it, and so is built first and
// destroyed last.
struct ObjectInfo : RouteWindowsTest {
    ObjectInfo() { route = NewRoute({At(54, 10), At(55, 10), At(55, 11)}); }

    /// The focus is on the notes, or on the route's tags: the name is clicked first.
    void TypeName(const QString& keys) {
        QTest::mouseClick(&Find<QLineEdit>("Text"), Qt::LeftButton);
        Type(keys);
    }

    TObjPic viewer{host, prompts};
    TQueryDlg window{host, context, viewer};
};

TEST_F(ObjectInfo, NameTagsAndNoteAreStoredOnHiding) {
    window.ShowRoute(RouteSlot::kPrimary, RoutePart::kWaypoint, 0, {});
    EXPECT_EQ(QApplication::focusWidget(), &Find<QLineEdit>("edFR"));
    TypeName("Home");
    Find<QLineEdit>("edFR").setText("Kiel");
    // On the first waypoint the focus starts in the route's tags; this button turns to the
    // waypoint's own note, so that the typing below lands there.
    Find("WpBtn").click();
    Type("Scale 1:25000\nPilot");
    Find("OKBtn").click();

    // Tags and note share one stored text: the tag comes first in braces, then the note, with the
    // typed line feeds stored as CR LF. The note's number is the waypoint's index plus one.
    EXPECT_EQ(database.Note(route.id, 1), "{FR}Kiel\r\nScale 1:25000\r\nPilot");
    EXPECT_EQ(Loaded(route.id).name, "Home");
    // The scale is read out of the note's "Scale 1:25000" line and set in the route in memory, not
    // only in the stored copy.
    EXPECT_EQ(route.waypoints[0].ChartScale, 25000);
}

TEST_F(ObjectInfo, RouteInfoOverAWaypointTurnsToTheRoutesFirstWaypoint) {
    window.ShowRoute(RouteSlot::kPrimary, RoutePart::kWaypoint, 2, {});
    EXPECT_EQ(QApplication::focusWidget(), &Find<QPlainTextEdit>("ObjInfo"));
    Type("Pilot");
    Find("WpBtn").click();
    // The data text has to name waypoint 1 exactly once, though the window was opened on the third
    // waypoint.
    EXPECT_EQ(Find<QLabel>("ObjData").text().count(" Wp 1: "), 1);
    EXPECT_EQ(QApplication::focusWidget(), &Find<QLineEdit>("edFR"));
    EXPECT_EQ(Find("WpBtn").text(), QString("WP info"));
    EXPECT_EQ(Loaded(route.id).waypoints[2].Info, "Pilot") << "what was typed is stored as the window turns";

    Find("WpBtn").click();
    EXPECT_EQ(Find<QLabel>("ObjData").text().count(" Wp 1: "), 1) << "back to the first waypoint's own note";
    EXPECT_EQ(QApplication::focusWidget(), &Find<QPlainTextEdit>("ObjInfo"));
}

TEST_F(ObjectInfo, TheOnScreenKeysNameTheObject) {
    window.ShowRoute(RouteSlot::kPrimary, RoutePart::kWaypoint, 0, {});
    QTest::mouseClick(&Find<QLineEdit>("Text"), Qt::LeftButton);
    // The shift key holds for one letter: shift, h, i gives "Hi", not "HI".
    for (const char* key : {"keyShift", "keyh", "keyi"}) QTest::mouseClick(&Find(key), Qt::LeftButton);
    Find("OKBtn").click();
    EXPECT_EQ(Loaded(route.id).name, "Hi");
}

TEST(ObjectKeyboard, TakesAQuarterOfTheScreenButNeverTooLittle) {
    // The lower limit is not a plain minimum of 320: a 1120 screen gets its quarter, 280, while a
    // 1024 screen gets 320 in place of 256.
    for (const auto& [screen, width] : {std::pair{1024, 320}, {1120, 280}, {1280, 320}, {1600, 400}, {1920, 480}}) {
        EXPECT_EQ(ObjectKeyboardWidth(screen), width) << screen;
    }
}

TEST_F(ObjectInfo, ANoteReachesItsWaypointThoughAnotherIsInsertedMeanwhile) {
    window.ShowRoute(RouteSlot::kPrimary, RoutePart::kWaypoint, 1, {});
    Type("Buoy");
    // The new waypoint goes in behind index 0, which moves the one being edited from index 1 to 2.
    // The window must find it again when it stores, since the index it was opened with now belongs
    // to the new waypoint.
    data.route_editor.InsertWaypointAfter(route, 0, At(54.5, 10.1));
    window.hide();
    EXPECT_EQ(Loaded(route.id).waypoints[2].Info, "Buoy");
}

TEST_F(ObjectInfo, AWarningOnALegMakesACriticalPointAndClearingItDeletesThat) {
    window.ShowRoute(RouteSlot::kPrimary, RoutePart::kLeg, 0, At(54.5, 10));
    Type("Call VTS");
    Find("ckWarning").click();
    Find<NumberField>("seMinutes").setValue(15);
    window.hide();
    const CriticalPoint point = Loaded(route.id).critical_points.at(0);
    // The click was halfway along the leg from 54 to 55 north, and the new point belongs there,
    // not at either waypoint. It is compared by distance, not for equality.
    EXPECT_LT(MilesBetween(point.Pos, At(54.5, 10)), 0.02);
    EXPECT_EQ(std::pair(point.Info, int{point.CriticalValue}), std::pair(QString("Call VTS"), 15));

    window.ShowRoute(RouteSlot::kPrimary, RoutePart::kCriticalPoint, 0, {});
    // The box opens ticked for a stored critical point, so this click clears it. The text "Call
    // VTS" is still there, yet it does not keep the point.
    Find("ckWarning").click();
    window.hide();
    EXPECT_TRUE(Loaded(route.id).critical_points.empty());
}

TEST_F(ObjectInfo, NamingAManOverboardMarkKeepsItsTime) {
    const auto mark = Add(UserObjectRecord::Symbol(At(54, 10), kManOverboardSymbol, user_colour::kYellow, 1000));
    const auto plain = Add(UserObjectRecord::Symbol(At(54, 11), 3, user_colour::kRed, 1000));
    window.ShowObject(mark.id, {});
    EXPECT_EQ(QApplication::focusWidget(), &Find<QPlainTextEdit>("ObjInfo"));
    TypeName("Bosun");
    // The window is not hidden between the two objects, so the mark's new name has to be stored
    // without that.
    window.ShowObject(plain.id, {});
    // A name of "@" and a number is taken as a depth in metres: "@12" gives 12.0. Enter stores it,
    // as the checks below read the database with the window still open.
    TypeName("@12\n");

    EXPECT_EQ(database.Object(mark.id)->name, "Bosun");
    EXPECT_EQ(database.Object(mark.id)->time, 1000U);
    EXPECT_EQ(database.Object(plain.id)->DepthMetres(), 12.0);
    // An ordinary symbol takes the time of its change, whereas the man overboard mark above keeps
    // the 1000 it was made with.
    EXPECT_EQ(database.Object(plain.id)->time, clock.UtcSeconds());
}

TEST_F(ObjectInfo, TheDataTextFollowsPointsAddedMeanwhileAndTheTypingStays) {
    StoredLine line{.header = UserObjectRecord::Path(ObjectKind::kLine, At(54, 10), user_colour::kRed, 1000),
                    .points = {ToMinutePoint(At(54, 10))}};
    ASSERT_EQ(WriteLine(database, line), RecordResult::kOk);
    window.ShowObject(line.header.id, {});
    // A reference to the label, not a copy of its text: the later checks read what the open window
    // shows by then.
    const QLabel& data_text = Find<QLabel>("ObjData");
    EXPECT_TRUE(data_text.text().contains(" 1 points"));
    TypeName("Pilot");

    line.points.push_back(ToMinutePoint(At(54, 11)));
    // ShowObject is not called again after this write, so the window itself has to notice the
    // change. It may renew the data text only; reloading the name would lose the unsaved "Pilot".
    ASSERT_EQ(WriteLine(database, line), RecordResult::kOk);
    EXPECT_TRUE(data_text.text().contains(" 2 points")) << data_text.text().toStdString();
    EXPECT_EQ(Find<QLineEdit>("Text").text(), "Pilot");
}

TEST_F(ObjectInfo, TheTrackBeingRecordedTellsItsLengthAndPointsSoFar) {
    ASSERT_TRUE(data.own_track.StartTrack(At(54, 10)));
    // Read after StartTrack, which gives the new track its id.
    const std::int32_t recording = settings.RecordingTrackId;
    data.own_track.AddPoint({.used = true, .position = At(54, 10), .time = 1000}, 0);
    data.own_track.AddPoint({.used = true, .position = At(54.02, 10), .time = 1060}, 1.2);
    // The miles handed in are summed: 0 + 1.2 + 1.26 = 2.46, shown as 2.5. The positions are only
    // 0.04 degrees of latitude apart, 2.4 miles, so a length measured from them would not pass.
    data.own_track.AddPoint({.used = true, .position = At(54.04, 10), .time = 1120}, 1.26);
    window.ShowObject(recording, {}, 0);
    const QString data_text = Find<QLabel>("ObjData").text();
    EXPECT_TRUE(data_text.startsWith(" Length: 2.5 NM  3 points\n")) << data_text.toStdString();
}

TEST_F(ObjectInfo, AStoredTrackPointIsMarkedWithItsCourseAndTimeWhileTheFlagsAreOn) {
    const auto track = Add(UserObjectRecord::Path(ObjectKind::kTrack, At(54, 10), user_colour::kRed, 1000));
    for (int number = 1; number <= 2; ++number) {
        const OwnTrackPoint point{
            .used = true, .position = At(54, 10 + number / 100.0), .course = 450 * number, .time = 1000U + 60 * number};
        ASSERT_EQ(database.SavePoint(TrackPointRecord(track.id, number, point)), RecordResult::kOk);
    }
    settings.track_show_flags = true;
    // Stored points are numbered from 1 but chosen here by an index from 0, so index 1 is point 2,
    // with course 450 * 2 = 900 and time 1000 + 60 * 2 = 1120. The mark stands at the position
    // passed in, 10.021, not at the point's own 10.02.
    window.ShowObject(track.id, At(54, 10.021), 1);
    EXPECT_EQ(interaction.MarkedTrackPoint, (TrackPointMark{At(54, 10.021), 900, 1120}));
    // Taking the request here leaves none pending, so the check after hiding can only see the one
    // that hiding made.
    EXPECT_TRUE(requests.RedrawPending.Take());
    window.hide();
    EXPECT_FALSE(interaction.MarkedTrackPoint);
    EXPECT_TRUE(requests.RedrawPending.Take()) << "the mark goes with the window";

    settings.track_show_flags = false;
    window.ShowObject(track.id, At(54, 10.021), 1);
    EXPECT_FALSE(interaction.MarkedTrackPoint);
}

TEST_F(ObjectInfo, AStoredTrackPointWithWindTellsOfItInPlaceOfItsPosition) {
    const auto track = Add(UserObjectRecord::Path(ObjectKind::kTrack, At(54, 10), user_colour::kRed, 1000));
    const OwnTrackPoint point{.used = true, .position = At(54, 10), .course = 900, .time = 1060};
    UserPointRecord windy = TrackPointRecord(track.id, 2, point);
    // Wind speed is kept in hundredths and its direction in tenths: 1250 reads as 12.5 m/s and
    // 2700 as 270 degrees.
    windy.values[5] = 1250;  // 12.5 m/s
    windy.values[6] = 2700;  // from 270 degrees
    ASSERT_EQ(database.SavePoint(TrackPointRecord(track.id, 1, point)), RecordResult::kOk);
    ASSERT_EQ(database.SavePoint(windy), RecordResult::kOk);

    window.ShowObject(track.id, {}, 0);
    const QLabel& data_text = Find<QLabel>("ObjData");
    // Both points lie at 54 north, so "54°" in the text stands for the position: present for the
    // point without wind, gone for the one with it.
    EXPECT_TRUE(data_text.text().contains("54°")) << data_text.text().toStdString();
    window.ShowObject(track.id, {}, 1);
    EXPECT_FALSE(data_text.text().contains("54°")) << data_text.text().toStdString();
    EXPECT_TRUE(data_text.text().contains(" Wind:  12.5 m/s   270 °")) << data_text.text().toStdString();
}

TEST_F(ObjectInfo, ALinkToAMissingPictureIsRemovedAndStoredAtOnce) {
    const auto symbol = Add(UserObjectRecord::Symbol(At(54, 10), 3, user_colour::kRed, 1000));
    database.SetNote(symbol.id, kObjectNote, "<gone.png>Wreck");
    window.ShowObject(symbol.id, {});
    EXPECT_THAT(prompts.Texts(), testing::ElementsAre("Link to missing picture file removed."));
    EXPECT_EQ(database.Note(symbol.id), "Wreck") << "a kill while the window is open must not bring the link back";
    window.hide();
    // Hiding stores the note again, and that must not write back the text as it was before the
    // link was removed.
    EXPECT_EQ(database.Note(symbol.id), "Wreck");
}

TEST_F(ObjectInfo, ALeadingPathBecomesThePictureLinkAtOnce) {
    const QString path = folder.Path("buoy.png");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(path));
    const auto symbol = Add(UserObjectRecord::Symbol(At(54, 10), 3, user_colour::kRed, 1000));
    // The path stands in angle brackets at the start and once more behind the text; the leading
    // one makes it the picture link, and the other has to go too.
    database.SetNote(symbol.id, kObjectNote, "<" + path + ">Buoy <" + path + ">");

    // More than a full day, so the date of the change differs from the date before it, whatever
    // the time zone.
    clock.Advance(std::chrono::hours(26));
    window.ShowObject(symbol.id, {});
    EXPECT_TRUE(
        window.windowTitle().contains(ToZoneTime(clock.UtcSeconds(), settings.time_zone).toString(u"dd / MM - yyyy")))
        << "the window tells the time of the change it stored";
    const TaggedInfo stored = TaggedInfo::Parse(database.Note(symbol.id));
    EXPECT_EQ(stored.picture, path);
    EXPECT_EQ(stored.text, "Buoy ") << "every mention of the link leaves the text";
    EXPECT_EQ(Find("FileBtn").text(), QString("Show Picture"));
    EXPECT_TRUE(prompts.Texts().isEmpty());
}

TEST_F(ObjectInfo, TheRoutesOwnTagsLoseAMissingPictureWithoutABox) {
    database.SetNote(route.id, 1, "{FR}Kiel\r\n{IM}gone.png\r\nPilot");
    // The note was written straight to the database, so the route in memory is loaded again to
    // take it up.
    route = Loaded(route.id);
    window.ShowRoute(RouteSlot::kPrimary, RoutePart::kWaypoint, 0, {});
    EXPECT_TRUE(prompts.Texts().isEmpty());
    EXPECT_EQ(Find<QLineEdit>("edFR").text(), QString("Kiel"));
    EXPECT_EQ(database.Note(route.id, 1), "{FR}Kiel\r\nPilot");
}

// A photograph at night would outshine the chart.
TEST_F(ObjectInfo, APictureIsDimmedFromDuskAndBrightAgainByDay) {
    QImage white(40, 30, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QString path = folder.Path("buoy.png");
    ASSERT_TRUE(white.save(path));
    const auto brightest = [this] { return BrightestGrey(Find<QLabel>("Image1").pixmap().toImage()); };

    ASSERT_TRUE(viewer.Open(path));
    EXPECT_EQ(brightest(), 255);
    for (const auto scheme : {ColourScheme::kNight, ColourScheme::kDay}) {
        ApplyColourScheme(ChartColours({.scheme = scheme}));
        // Lets the events raised by the change of scheme reach the viewer before its picture is
        // read.
        QCoreApplication::processEvents();
        // One comparison serves both schemes: at night the brightest grey must be below 120, by
        // day it must not. Night comes first, so the day's pass shows that the dimming is undone.
        EXPECT_EQ(brightest() < 120, scheme == ColourScheme::kNight);
    }
}

TEST_F(ObjectInfo, OnlyAnObjectsPictureOffersToRemoveItsLink) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    const QString path = folder.Path("screen.png");
    ASSERT_TRUE(picture.save(path));
    auto* remove = viewer.findChild<QWidget*>("ButtonRemovePic");
    // The screenshot comes first, so the second Open has to bring back a button that the first one
    // hid.
    ASSERT_TRUE(viewer.Open(path, false));  // A screenshot.
    EXPECT_FALSE(remove->isVisible());
    ASSERT_TRUE(viewer.Open(path));  // An object's picture, after it.
    EXPECT_TRUE(remove->isVisible());
}

TEST_F(RouteWindowsTest, ATypedPositionIsCentredPlacedAndFinished) {
    TPositionDlg window(host, context);
    QStringList steps;
    QObject::connect(&window, &TPositionDlg::CentreWanted, [&] { steps << "centre"; });
    QObject::connect(&window, &TPositionDlg::FinishWanted, [&] { steps << "finish"; });
    QObject::connect(&window, &TPositionDlg::PlaceWanted, [&](GeoPoint position) {
        steps << "place";
        // The typed figures are degrees, minutes and seconds: 33 + 30/60 + 18/3600 = 33.505 south,
        // and 070 15 00 is 70.25.
        EXPECT_EQ(position, At(-33.505, -70.25));
    });
    window.show();
    EXPECT_FALSE(Find("OKBtn").isEnabled());
    Find("SecBtn").click();
    Type("\n333018s\t0701500");
    EXPECT_TRUE(Find("OKBtn").isEnabled());
    Press(Qt::Key_Up);
    Type("\n");
    // Placing and finishing belong to drawing. Before this line Enter can only centre; from here
    // on repeated Enters centre, place and finish, and Enters without a step to take emit nothing.
    route.EditMode = RouteMode::kDrawing;
    Type("\n\n\n\n");
    EXPECT_THAT(steps, testing::ElementsAre("centre", "centre", "place", "finish"));
}

TEST_F(RouteWindowsTest, APositionIsTypedAsItIsWrittenWithOnlyItsOwnHemispheres) {
    TPositionDlg window(host, context);
    std::vector<GeoPoint> centres;
    QObject::connect(&window, &TPositionDlg::CentreWanted, [&](GeoPoint position) { centres.push_back(position); });
    window.show();
    EXPECT_EQ(Find("OKBtn").text(), QString()) << "blank until a field is edited";
    EXPECT_FALSE(Find("OKBtn").isEnabled());

    // While the bridge display shows another video source, a key only brings the chart back.
    int switched_back = 0;
    // Returns true on the first call only, so the first key is used up in bringing the chart back
    // and the later ones edit the fields.
    window.SetVideoReturn([&switched_back] { return ++switched_back == 1; });
    const QString shown = Find<QLineEdit>("edLat").displayText();
    Press(Qt::Key_Up);
    EXPECT_EQ(Find<QLineEdit>("edLat").displayText(), shown);
    EXPECT_FALSE(Find("OKBtn").isEnabled());

    // Separators end a group: "5" is 05 minutes, "31.0" is 31.000; a north typed into the longitude is refused.
    Type("37 31.4 n\t19 5 wn\n");
    EXPECT_EQ(Find<QLineEdit>("edLat").displayText(), QString(" 37°31.400' N"));
    EXPECT_EQ(Find<QLineEdit>("edLon").displayText(), QString("019°05.000' W"));
    // Asserted, because the next line reads the first element.
    ASSERT_EQ(centres.size(), 1U);
    EXPECT_EQ(centres[0], At(37 + 31.4 / 60.0, -(19 + 5 / 60.0)));

    // Over figures already there, what the separators leave out is 0; only a letter changes the hemisphere alone.
    Press(Qt::Key_Tab);
    // Position 1 is the first figure, as position 0 holds the blank in front of a two-figure
    // latitude.
    Find<QLineEdit>("edLat").setCursorPosition(1);
    Type("20 2 s");
    // The old 31.400 minutes are overwritten in full: "2" becomes 02 and the decimals that were
    // not typed become 000.
    EXPECT_EQ(Find<QLineEdit>("edLat").displayText(), QString(" 20°02.000' S"));
    // The cursor now stands on the second figure of the minutes, so the letter has to work from
    // within the figures and leave them alone.
    Find<QLineEdit>("edLat").setCursorPosition(5);
    Type("n");
    EXPECT_EQ(Find<QLineEdit>("edLat").displayText(), QString(" 20°02.000' N"));

    QApplication::clipboard()->setText(" 7 2.5 s ");
    Find<QLineEdit>("edLat").setCursorPosition(1);
    QTest::keySequence(surface.focusWidget(), QKeySequence::Paste);
    // Pasted text is read as if typed: 7 becomes 07, 2.5 becomes 02.500, and the blanks around it
    // do not matter.
    EXPECT_EQ(Find<QLineEdit>("edLat").displayText(), QString(" 07°02.500' S"));
}

TEST_F(RouteWindowsTest, TheStepButtonTakesTheCaptionsOfTheSameActionsElsewhere) {
    folder.Write("norsk.lng", "[SarDlg]\r\n7=Kartsenter\r\n[ArpaDlg]\r\n4=Lagre\r\n");
    TPositionDlg window(host, context);
    window.Translate(LanguageFile(folder.Folder(), "norsk"));
    window.show();
    EXPECT_EQ(Find("OKBtn").text(), QString());
    // Without drawing there would be no placing or finishing, and so no captions for them.
    route.EditMode = RouteMode::kDrawing;
    QStringList captions;
    // The first key edits a field and so offers the centring; each Enter then takes the step on
    // offer and the caption moves to the next.
    for (const char* keys : {"5", "\n", "\n", "\n"}) {
        Type(keys);
        captions << Find("OKBtn").text();
    }
    EXPECT_THAT(captions, testing::ElementsAre("Kartsenter", "Lagre", "Close", ""))
        << "a text the file lacks stays; a finished object leaves the button blank again";
}

TEST_F(RouteWindowsTest, TheObjectFilterKeepsOneKindShown) {
    settings.symb_show = true;
    TSymbDlg window(host, context);
    window.show();
    Find("rbSel").click();
    Find("ckSymbols").click();
    for (const int colour : {0, 2}) Find<QListWidget>("cklSelObjColor").item(colour)->setCheckState(Qt::Checked);

    // With the symbols switched off, lines come on in their place, so that the filter does not
    // hide every kind.
    EXPECT_TRUE(settings.obj_sel_fixed && settings.line_show && !settings.symb_show);
    // Each ticked colour is one bit by its row: rows 0 and 2 give 1 + 4 = 5.
    EXPECT_EQ(settings.obj_sel_color, 5);
}

TEST_F(RouteWindowsTest, TheObjectFilterShowsNoDateUntilOneIsChosen) {
    settings.obj_sel_fixed = false;
    // Dates are kept as day numbers; this one is 1 January 1980, which the window shows as "---"
    // while the filter is off.
    settings.obj_sel_from = 29221;  // a new console's
    settings.obj_sel_to = 46019;    // 28 December 2025
    TSymbDlg window(host, context);
    window.show();
    auto* from = window.findChild<QAbstractSpinBox*>("TimeFrom");
    auto* to = window.findChild<QAbstractSpinBox*>("TimeTo");
    EXPECT_EQ(from->text(), "---");
    EXPECT_EQ(to->text(), "28 Dec 2025") << "a chosen date shows, though the filter is off";

    Find("rbSel").click();
    // Once the filter is on, the starting date counts, so it is shown in place of the dashes.
    EXPECT_EQ(from->text(), "01 Jan 1980");
    QTest::keyClick(to, Qt::Key_Up);
    EXPECT_NE(settings.obj_sel_to, 46019) << "a stepped date is taken";
}

}  // namespace
}  // namespace kestrova
