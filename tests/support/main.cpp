#include <QApplication>

#include <gtest/gtest.h>

#ifdef __SANITIZE_THREAD__
// Debian's libraries are not instrumented, so the sanitizer cannot see the locks and atomics around Qt's event queue
// and the font caches. This drops only the C library calls that they make; every access in our own code is still
// checked.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\ncalled_from_lib:libQt6Gui.so.6\ncalled_from_lib:libglib-2.0.so.0\n"
           "called_from_lib:libfontconfig.so.1\ncalled_from_lib:libharfbuzz.so.0\n";
}
#endif

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("KESTROVA_HOME");
    testing::InitGoogleTest(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
