/*
 * Runs a private Xvfb server for one test and drives its pointer and keyboard through xdotool. The
 * constructor starts the server and reads the display number from its output. After that, Click,
 * Key and Type go through Run, which spawns one xdotool with that number in DISPLAY and waits for
 * it to end.
 */
#include "system/voyage/x_session.h"

#include <QStandardPaths>

#include "support/test_support.h"

namespace kestrova {
namespace {

constexpr std::chrono::seconds kPatience(20);

}  // namespace

QStringList XSession::MissingPrograms() {
    QStringList missing;
    for (const char* program : {"Xvfb", "xdotool"}) {
        if (QStandardPaths::findExecutable(program).isEmpty()) missing << program;
    }
    return missing;
}

XSession::XSession(QSize screen) {
    // With -displayfd the server takes the first free display and tells its number once it accepts clients.
    if (!server_.Start("Xvfb",
                       {"-displayfd", "1", "-screen", "0", QString("%1x%2x24").arg(screen.width()).arg(screen.height()),
                        "-nolisten", "tcp", "-noreset"}))
        return;
    const auto said = [this] { return server_.Output(); };
    // The newline shows that the number is complete. The wait also ends when the server stops, so
    // a failed start does not use up the whole 20 seconds.
    const bool ready = WaitUntil([&] { return said().contains('\n') || !server_.IsRunning(); }, kPatience);
    if (ready && said().contains('\n')) display_ = ":" + QString::fromLatin1(said().trimmed());
}

XSession::~XSession() {
    // What does not end in good time is killed as the program goes.
    server_.Terminate();
    server_.WaitForEnd(kPatience);
}

void XSession::Click(QPoint at, int button) {
    Run({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", QString::number(button)});
}

void XSession::Key(const QString& name) {
    Run({"key", name});
}

void XSession::Type(const QString& text) {
    Run({"type", "--delay", "50", text});
}

void XSession::Run(const QStringList& arguments) {
    SpawnedProgram xdotool;
    // A failed ASSERT returns from Run only, so the calling test goes on with its next step.
    ASSERT_TRUE(xdotool.Start("xdotool", arguments, {"DISPLAY=" + display_}));
    ASSERT_TRUE(xdotool.WaitForEnd(kPatience)) << arguments.join(' ').toStdString();
    EXPECT_EQ(xdotool.ExitCode(), 0) << arguments.join(' ').toStdString() << ": " << xdotool.Errors().toStdString();
}

}  // namespace kestrova
