#include <QApplication>

#include <gtest/gtest.h>

#ifdef __SANITIZE_THREAD__
// Debian's Qt is not instrumented, so the sanitizer cannot see the locks around Qt's event queue and thread pool. This
// drops only the allocations and copies that Qt and GLib make; every access in our own code is still checked.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\ncalled_from_lib:libQt6Gui.so.6\ncalled_from_lib:libglib-2.0.so.0\n";
}
#endif

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("KESTROVA_HOME");
    testing::InitGoogleTest(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
