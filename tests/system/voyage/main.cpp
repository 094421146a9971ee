#include <QApplication>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include "system/voyage/voyage_screen.h"
#include "widgets/theme/theme.h"

// The console that tells where its controls are runs in here, on a screen as big as that of the console under test.
int main(int argc, char** argv) {
    QTemporaryFile screens;
    if (!screens.open()) return 1;
    screens.write(QString(R"({"screens": [{"name": "voyage", "x": 0, "y": 0, "width": %1, "height": %2,
                                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                      .arg(kestrova::kVoyageScreen.width())
                      .arg(kestrova::kVoyageScreen.height())
                      .toUtf8());
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("KESTROVA_HOME");
    testing::InitGoogleTest(&argc, argv);
    const QApplication application(argc, argv);
    kestrova::ApplyColourScheme(kestrova::ChartColours({.scheme = kestrova::ColourScheme::kDusk}));
    return RUN_ALL_TESTS();
}
