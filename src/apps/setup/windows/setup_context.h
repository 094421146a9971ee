/// The window-free parts of the setup program, as its pages share them.
#pragma once

#include "apps/setup/linktest/network_tester.h"
#include "apps/setup/linktest/test_parser.h"
#include "apps/setup/model/sensor_table.h"
#include "apps/setup/model/setup_settings.h"
#include "platform/prompts.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {

// Builds the window-free parts in the order of the members, and that order matters: each
// initializer uses only members above it, such as folder for platform, and settings and parser for
// both testers. Moving a member above one it uses would hand it something not yet constructed.
struct SetupContext {
    SetupContext(const ProgramFolder& folder, PanelHost& host, Prompts& prompts)
        : folder(folder), host(host), prompts(prompts) {}

    /// Opens a chooser that has the drives as short cuts.
    FileChooser* ChooseFile(FileRequest request, std::function<void(const QString&)> chosen) const {
        for (const auto& [letter, root] : platform.drives) request.places.append({QString(letter) + ':', root});
        if (request.folder.isEmpty()) request.folder = folder.Root();
        return FileChooser::Choose(host, request, std::move(chosen));
    }

    const ProgramFolder folder;
    PanelHost& host;
    Prompts& prompts;
    const PlatformConfig platform = PlatformConfig::Load(folder);

    SetupSettings model{folder, prompts};
    // For reading only. A change goes through model.Edit(), and the pages then show what they read
    // back here.
    const Settings& settings = model.Values();
    SensorTable sensors{model, prompts};
    TestParser parser{settings};
    PortTester ports{folder, platform, settings, parser};
    NetworkTester network{settings, parser};
};

}  // namespace kestrova
