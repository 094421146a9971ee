#include "system/voyage/x_session.h"

#include <QStandardPaths>

#include "support/test_support.h"

namespace kestrova {
namespace {

constexpr int kPatienceMs = 20000;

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
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.start("Xvfb",
                  {"-displayfd", "1", "-screen", "0", QString("%1x%2x24").arg(screen.width()).arg(screen.height()),
                   "-nolisten", "tcp", "-noreset"});
    QByteArray said;
    const bool ready = WaitUntil([&] {
        said += server_.readAllStandardOutput();
        return said.contains('\n') || server_.state() == QProcess::NotRunning;
    });
    if (ready && said.contains('\n')) display_ = ":" + QString::fromLatin1(said.trimmed());
}

XSession::~XSession() {
    server_.terminate();
    if (!server_.waitForFinished(kPatienceMs)) server_.kill();
    server_.waitForFinished(kPatienceMs);
}

void XSession::Click(QPoint at, int button) {
    Run({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", QString::number(button)});
}

void XSession::Key(const QString& name) {
    Run({"key", name});
}

void XSession::Run(const QStringList& arguments) {
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    xdotool.setProcessEnvironment(environment);
    xdotool.setProcessChannelMode(QProcess::MergedChannels);
    xdotool.start("xdotool", arguments);
    ASSERT_TRUE(xdotool.waitForFinished(kPatienceMs)) << arguments.join(' ').toStdString();
    EXPECT_EQ(xdotool.exitCode(), 0) << arguments.join(' ').toStdString() << ": " << xdotool.readAll().toStdString();
}

}  // namespace kestrova
