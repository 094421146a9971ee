/// The whole program in a folder of its own, on a clock that the test moves, started and waited for.
#pragma once

#include <QCoreApplication>
#include <QHostAddress>
#include <memory>

#include "apps/helmdeck/areas.h"
#include "apps/helmdeck/helmdeck.h"
#include "demochart/demo_chart.h"
#include "platform/ini_file.h"
#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {

class HelmdeckTest : public testing::Test {
protected:
    HelmdeckTest() { home.AddShippedFiles(); }

    /// Makes the folder a new console whose database "ENC" holds the demo chart, as `scripts/new-console` does.
    [[nodiscard]] bool MakeDemoConsole() {
        return WriteDemoChart(home.Path("demo")) &&
               RunProgram(SourcePath("scripts/new-console"), {home.Path(), home.Path("demo")},
                          {"KESTROVA_BIN=" + ProgramPath("")}) == 0;
    }

    /// A radar network that no radar answers: the console has a radar overlay, on a screen large enough for it.
    [[nodiscard]] bool JoinQuietRadarNetwork() {
        IniFile platform(home.Path("Platform.ini"));
        platform.WriteString("Radar", "Address", "127.0.0.2");
        platform.WriteString("Radar", "Mask", "255.0.0.0");
        return platform.Save();
    }

    /// Once the test has put into the folder what the program is to find there. The console's servers and lines
    /// bind to a loopback address of this test program's own, unless the test chose one.
    [[nodiscard]] bool Start() {
        IniFile settings(home.Path("Kestrova.ini"));
        if (settings.ReadString("Setup", "sorvik_net_own_ip").isEmpty()) {
            settings.WriteString("Setup", "sorvik_net_own_ip", OwnLoopbackAddress().toString());
            if (!settings.Save()) return false;
        }
        program = std::make_unique<Helmdeck>(home.Folder(), clock, nullptr);
        QObject::connect(&Shared().startup, &StagedStartup::Finished, [this] { started = true; });
        return WaitUntil([this] { return started; });
    }

    /// Starts it with the main window shown at 1280 x 1024, and waits for the chart's first picture.
    [[nodiscard]] bool StartShown() {
        if (!Start()) return false;
        Shared().form.resize(1280, 1024);
        Shared().form.show();
        return WaitUntil([this] { return Built().chart.window.IsReady(); });
    }

    /// 127.1.x.y, by the process: test programs that run at once do not meet on the command server's port.
    static QHostAddress OwnLoopbackAddress() {
        constexpr quint32 kLoopbackBlock = 0x7F010000;
        constexpr qint64 kHosts = 0xFFFE;
        return QHostAddress(kLoopbackBlock | static_cast<quint32>(QCoreApplication::applicationPid() % kHosts + 1));
    }

    Console& Shared() { return program->Shared(); }
    Areas& Built() { return *program->BuiltAreas(); }

    TempFolder home;
    ManualClock clock;
    bool started = false;
    std::unique_ptr<Helmdeck> program;
};

}  // namespace kestrova
