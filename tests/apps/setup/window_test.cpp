#include <QTabWidget>
#include <QTest>

#include "apps/setup/setup_window.h"
#include "apps/setup/windows/ship_picture.h"
#include "platform/ini_file.h"
#include "support/pty.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

class SetupProgram : public testing::Test {
protected:
    SetupProgram() {
        home_.AddShippedFiles();
        home_.Write("Platform.ini", "[Serial]\nCOM2=" + gps_.Device().toUtf8());
        window_.emplace(home_.Folder());
        window_->show();
        Find<QPushButton>("btnOK")->click();
    }
    template <typename Control>
    Control* Find(const char* name) {
        return window_->findChild<Control*>(name);
    }
    void Type(const char* name, const char* text) {
        auto* field = Find<QAbstractSpinBox>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    int Saved(const char* section, const char* key) {
        return IniFile(home_.Path("Kestrova.ini")).ReadInteger(section, key, -99);
    }

    TempFolder home_;
    Pty gps_;
    std::optional<SetupWindow> window_;
};

TEST_F(SetupProgram, AnAssignedPortShowsItsSentencesAndIsSavedWithThePage) {
    Q_EMIT Find<QComboBox>("cbPort")->activated(2);
    gps_.Send("$GPGGA,1\r\n$GPVTG,1\r\n$GPGGA,2\r\n");
    EXPECT_TRUE(WaitUntil([&] { return Find<QLabel>("Tx1")->text() == "$GPGGA,2"; }));
    EXPECT_EQ(Find<QLabel>("Tx2")->text(), "$GPVTG,1");
    EXPECT_EQ(Saved("NmeaPort", "sensor_port_1"), 0);
    Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    EXPECT_EQ(Saved("NmeaPort", "sensor_port_1"), 2);
    EXPECT_EQ(Saved("NmeaPort", "port_active_2"), 1);
}

TEST_F(SetupProgram, DecimalsAreTypedWithPointOrCommaAndTakenAtClose) {
    Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    Type("edDepthMax", "8.2\r");
    Type("edSafeDepth", "4.5\r");
    Type("edDptDpt", "2,3");
    window_->close();
    EXPECT_EQ(Saved("Setup", "draught_max"), 82);
    EXPECT_EQ(Saved("Setup", "safe_depth"), 4);
    EXPECT_EQ(Saved("ShipData", "boat_transducer"), 23);
}

TEST(ShipPicture, PlacesMarkersAlsoOnAShipWithoutSize) {
    Settings ship;
    EXPECT_EQ(ShipPicture::MarkerPosition(ship, 0, 0), QPoint(29, 0));
    ship.boat_length = 145;
    ship.boat_width = 20;
    EXPECT_EQ(ShipPicture::MarkerPosition(ship, 72, -10), QPoint(0, 72));
}

}  // namespace
}  // namespace kestrova
