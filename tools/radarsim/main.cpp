// A simulated networked radar: announces itself on the radar link, serves its command channel and sends the
// picture of its senders, until the time given is up or it is told to stop.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "radarsim/link_side.h"

namespace {

std::atomic<bool> stop_requested{false};

void Stop(int) {
    stop_requested = true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(radarsim::Usage().c_str(), stdout);
        return 0;
    }
    auto parsed = radarsim::ParseOptions(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "radarsim: %s\n%s", parsed.message.c_str(), radarsim::Usage().c_str());
        return 2;
    }
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    std::signal(SIGPIPE, SIG_IGN);
    radarsim::LinkSide link(*parsed.options);
    std::string error;
    if (!link.Open(error)) {
        std::fprintf(stderr, "radarsim: %s\n", error.c_str());
        return 1;
    }
    auto senders = radarsim::MakePictureSenders(*parsed.options);
    link.Run(senders, stop_requested);
    return 0;
}
