/*
 * Runs the tests on Qt's offscreen platform, with an optional screen size from the environment.
 * The variables must be set before the QApplication is made, which reads the platform then.
 */
#include <QApplication>
#include <QTemporaryFile>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // A test that needs a larger screen than the offscreen platform's own names it, as KESTROVA_TEST_SCREEN=WxH.
    QTemporaryFile screens;
    QByteArray platform = "offscreen";
    if (const QByteArrayList size = qgetenv("KESTROVA_TEST_SCREEN").split('x'); size.size() == 2 && screens.open()) {
        screens.write(QString(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2,
                                              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                          .arg(size[0].toInt())
                          .arg(size[1].toInt())
                          .toUtf8());
        // Qt opens the file by its name, so the text must have left this object's buffer by then.
        screens.flush();
        platform += ":configfile=" + screens.fileName().toLocal8Bit();
    }
    qputenv("QT_QPA_PLATFORM", platform);
    qunsetenv("KESTROVA_HOME");
    testing::InitGoogleTest(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
