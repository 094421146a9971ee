/*
 * Checks what the event mark keys store in the user object database, what they change on the
 * display, and how F6 and F7 bracket a stretch of track. Marks are made through HandleEventMarkKey
 * or by key clicks on the console's form, and the stored symbols are then read back and compared
 * with those from before the key. Own ship's position and speed decide whether a key stores
 * anything, so tests that expect marks begin with StartUnderWay, while the one for an unplaced
 * ship uses plain Start.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

class EventMarksTest : public HelmdeckTest {
protected:
    // The speed of 8 knots lies well above the 0.2 at which F6 already begins a stretch. A test
    // may lower Sog afterwards.
    [[nodiscard]] bool StartUnderWay() {
        if (!Start()) return false;
        OwnShipState& ship = Shared().ship;
        ship.OwnShipPlaced = true;
        ship.OwnShipGeo = ToGeoPoint(LatLon{54.5, 10.25});
        ship.Sog = 8;
        return true;
    }
    // A query that yields no value counts as no symbols.
    std::vector<UserObjectRecord> Symbols() {
        return Built().data.user_data.database.Objects(ObjectKind::kSymbol).value_or(std::vector<UserObjectRecord>{});
    }
};

TEST_F(EventMarksTest, EachKeyStoresItsOwnSymbolAndColour) {
    ASSERT_TRUE(StartUnderWay());
    // Differs from the fixed codes 50 and 51, so the kChosenSymbol row proves that its code comes
    // from this setting.
    Shared().interaction.SymbolNumber = 7;
    // kEvent and kManOverboard share code 50; only colour and name tell them apart.
    const struct {
        MarkKey key;
        int code;
        int colour;
        const char* name;
    } kCases[] = {
        {MarkKey::kFix, 51, user_colour::kYellow, ""},
        {MarkKey::kEvent, 50, user_colour::kYellow, ""},
        {MarkKey::kChosenSymbol, 7, user_colour::kYellow, ""},
        {MarkKey::kManOverboard, 50, user_colour::kRed, "MOB"},
    };
    for (const auto& [key, code, colour, name] : kCases) {
        const std::size_t before = Symbols().size();
        Built().objects.marks.HandleEventMarkKey(key);
        const std::vector<UserObjectRecord> symbols = Symbols();
        ASSERT_EQ(symbols.size(), before + 1) << code;
        // Marks of earlier rows stay in the database, so the new one is picked by its highest id,
        // not by its place in the list.
        const auto mark = std::ranges::max_element(symbols, {}, &UserObjectRecord::id);
        EXPECT_EQ(mark->SymbolCode(), code);
        EXPECT_EQ(mark->Colour(), colour) << code;
        EXPECT_EQ(mark->name, name) << code;
    }
}

// A mark placed at own ship is shown at once: the symbols come on, no filter of the chooser hides them, and the data
// page may now take the shown symbols.
TEST_F(EventMarksTest, AMarkAtOwnShipIsShownWhateverTheChooserHides) {
    ASSERT_TRUE(StartUnderWay());
    Settings& settings = Shared().settings;
    // Set before the chooser is shown, which must then open on rbSel.
    settings.obj_sel_fixed = true;
    Built().objects.commands.SetObjectsShown(false);
    TSymbDlg& chooser = Built().route_windows.object_filter;
    chooser.show();
    ASSERT_TRUE(chooser.findChild<QRadioButton*>("rbSel")->isChecked());
    auto* page = Shared().form.findChild<QWidget*>("TabData");
    ASSERT_NE(page, nullptr);
    // Emitted by hand, since Qt sends activated only when a user picks an entry, not when code
    // changes the index.
    Q_EMIT page->findChild<QComboBox*>("rgDataData")->activated(0);  // To file: only what is shown.
    page->findChild<QRadioButton*>("rbDataShown")->click();
    auto* data_symbols = page->findChild<QCheckBox*>("ckSymbols");
    ASSERT_FALSE(data_symbols->isEnabled()) << "no symbols are shown";

    Built().objects.marks.HandleEventMarkKey(MarkKey::kEvent);
    EXPECT_TRUE(settings.symbol_btn_down);
    EXPECT_FALSE(settings.obj_sel_fixed);
    EXPECT_TRUE(chooser.findChild<QRadioButton*>("ckAll")->isChecked());
    EXPECT_TRUE(data_symbols->isEnabled());
}

TEST_F(EventMarksTest, NothingIsMarkedBeforeOwnShipIsPlaced) {
    ASSERT_TRUE(Start());
    // Serves as a witness: a mark that is made clears this filter, so a refused key must leave it
    // set.
    Shared().settings.obj_sel_fixed = true;
    for (const MarkKey key : {MarkKey::kFix, MarkKey::kEvent, MarkKey::kChosenSymbol, MarkKey::kManOverboard})
        Built().objects.marks.HandleEventMarkKey(key);
    EXPECT_TRUE(Symbols().empty());
    EXPECT_TRUE(Shared().settings.obj_sel_fixed);
}

// F6 and F7 mark where a stretch begins and where it ends; F7 also records the track along it. Only the beginning
// needs a ship under way: she may have stopped by its end.
TEST_F(EventMarksTest, TheEndOfAMarkedStretchIsMarkedAtAnySpeed) {
    ASSERT_TRUE(StartUnderWay());
    Console& console = Shared();
    const OwnTrack& track = Built().data.user_data.own_track;
    // The order matters, as each step inherits the stretch left by the one before. F6 at 0.2 opens
    // one and F6 at 0 closes it, so F7 at 0.1 would have to begin anew and is refused.
    const struct {
        Qt::Key key;
        float knots;
        bool marked;
        bool recording;
    } kSteps[] = {
        {Qt::Key_F6, 0.1F, false, false},  // nothing begins at rest
        {Qt::Key_F6, 0.2F, true, false},  {Qt::Key_F6, 0, true, false}, {Qt::Key_F7, 0.1F, false, false},
        {Qt::Key_F7, 3, true, true},      {Qt::Key_F7, 0, true, false},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(std::to_string(step.key - Qt::Key_F1 + 1) + " at " + std::to_string(step.knots));
        console.ship.Sog = step.knots;
        const std::size_t before = Symbols().size();
        QTest::keyClick(&console.form, step.key);
        EXPECT_EQ(Symbols().size(), before + (step.marked ? 1 : 0));
        EXPECT_EQ(track.IsRecording(), step.recording);
    }

    // The last step closed its stretch, so this recording has none behind it.
    QTest::keyClick(&console.form, Qt::Key_F4);
    ASSERT_TRUE(track.IsRecording()) << "recording without a marked stretch";
    console.ship.Sog = 0;
    QTest::keyClick(&console.form, Qt::Key_F7);
    EXPECT_FALSE(track.IsRecording()) << "F7 ends it at rest";
}

}  // namespace
}  // namespace kestrova
