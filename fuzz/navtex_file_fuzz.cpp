/// Takes the input as the file of received NAVTEX messages: what start-up reads must be saved and read back alike.

#include "core/navtex/navtex_store.h"
#include "input_files.h"
#include "platform/program_folder.h"

namespace kestrova {
namespace {

bool SameMessages(const NavtexState& a, const NavtexState& b) {
    // Messages are paired by age through each state's own index, so the same message may sit in
    // different slots of the two.
    for (int age = 0; age < kNavtexMessageCount; ++age) {
        const NavtexMessage& first = a.messages[a.IndexByAge(age)];
        const NavtexMessage& second = b.messages[b.IndexByAge(age)];
        if (first.text != second.text || first.code != second.code || first.sequence != second.sequence ||
            first.kept != second.kept || first.frequency != second.frequency) {
            return false;
        }
    }
    return true;
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    // Made once for the run; each input overwrites the file left by the one before.
    static const ProgramFolder kFolder(ScratchFolder("navtex_file").path());
    WriteFile(kFolder.Path("Navtex.txt"), Input(data, size));

    const auto read = std::make_unique<NavtexState>();
    LoadNavtexMessages(*read, kFolder);
    // A failed save ends the run, since the second load would not then read what was saved.
    if (!SaveNavtexMessages(*read, kFolder)) std::abort();
    // A fresh state, so that whatever matches the first one has come through the file.
    const auto again = std::make_unique<NavtexState>();
    LoadNavtexMessages(*again, kFolder);
    if (!SameMessages(*read, *again)) std::abort();
    return 0;
}
