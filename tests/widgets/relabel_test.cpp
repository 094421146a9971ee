/*
 * Checks how controls take their texts from a language file and go back to the built-in ones.
 * Relabel gets the main widget and a lookup by section and key, and also reaches floating windows
 * hosted on that widget. The tests apply several files in turn to the same controls, because a
 * later file must start from the built-in text and not from the previous translation.
 */
#include "widgets/language/relabel.h"

#include "platform/ini_file.h"
#include "support/test_support.h"
#include "widgets/controls/controls.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {
namespace {

TEST(RelabelTest, FindsEachControlInItsOwnWindowAndReturnsToTheBuiltInText) {
    QWidget main;
    PlainHost host(&main);
    auto* exit = MakeButton("ExitBtn", "Exit", "Leave");
    auto* hazards = MakeComboBox("cmbSafeHazards", {"Off", "On", "Both"});
    main.setLayout(Row({exit, hazards}));
    // Selects "On", so that currentText shows whether this entry was translated.
    hazards->setCurrentIndex(1);
    FloatingWindow off(host, "OffDlg", "Off");
    auto* off_exit = MakeButton("ExitBtn", "Exit", "To the desktop");
    off.Body()->addWidget(off_exit);
    FloatingWindow position(host, "PositionDlg", "Position");
    const auto apply = [&main](const QByteArray& text) {
        const IniFile file = IniFile::FromBytes(text);
        // The lookup refers to a file that lives only for this call, so what is shown afterwards
        // must not depend on it.
        Relabel(main, [&file](const QString& section, const QString& key) { return file.Value(section, key); });
    };

    // Both buttons are called ExitBtn, but each reads the section of its own window. The window
    // named PositionDlg reads PosDlg, so a section need not match the window's name.
    apply("[ToolBar]\nh1=Slutt\n[OffDlg]\n4=Avslutt\n1=\n[MenuSafety]\n9b=Ja\n[PosDlg]\n1=Posisjon\n");
    EXPECT_EQ(exit->text() + '|' + exit->toolTip(), "Exit|Slutt");
    EXPECT_EQ(off_exit->text() + '|' + off_exit->toolTip(), "Avslutt|");
    EXPECT_EQ(hazards->currentText(), "Ja");
    EXPECT_EQ(position.windowTitle(), "Posisjon");

    // A title set by the program after translation has to survive later files.
    position.setWindowTitle("Set by the program");
    apply("[OffDlg]\n4=Ende\n");
    // An empty file brings back "Exit", not "Ende" or "Avslutt".
    apply("");
    EXPECT_EQ(off_exit->text() + '|' + off_exit->toolTip(), "Exit|To the desktop");
    EXPECT_EQ(hazards->currentText(), "On");
    EXPECT_EQ(position.windowTitle(), "Set by the program");
}

// A partner of the cursor box ends with its hint; the bearing boxes take it only where the file has no hint for them.
TEST(RelabelTest, PartnersAndBoxesWithoutTheirKeyTakeTheHintOfTheCursorBox) {
    QWidget main;
    auto* cursor = Named<QWidget>("CursPanel");
    cursor->setToolTip("Position of the pointer");
    auto* partner = Named<QWidget>("CursPanelX");
    auto* line = Named<QWidget>("BrgPanel");
    auto* entry = Named<QWidget>("BrgPanelY");
    main.setLayout(Row({cursor, partner, line, entry}));
    const auto apply = [&main](const QByteArray& text) {
        const IniFile file = IniFile::FromBytes(text);
        Relabel(main, [&file](const QString& section, const QString& key) { return file.Value(section, key); });
    };
    const auto hints = [&] {
        return QStringList{cursor->toolTip(), partner->toolTip(), line->toolTip(), entry->toolTip()}.join('|');
    };

    // Without h4 the bearing boxes fall back to the cursor's hint.
    apply("[Nmea]\nh3=Cursor\n");
    EXPECT_EQ(hints(), "Cursor|Cursor|Cursor|Cursor");
    apply("[Nmea]\nh3=Cursor\nh4=Peiling\n");
    EXPECT_EQ(hints(), "Cursor|Cursor|Peiling|Peiling");
    apply("");
    const QString built_in = "Position of the pointer";
    // Only the cursor box was given a hint, yet all four show it when the file has none.
    EXPECT_EQ(hints(), QStringList(4, built_in).join('|'));
    // With h4 alone, the bearing boxes are translated while the cursor box and its partner keep
    // the built-in hint.
    apply("[Nmea]\nh4=Peiling\n");
    EXPECT_EQ(hints(), built_in + '|' + built_in + "|Peiling|Peiling");
}

}  // namespace
}  // namespace kestrova
