/// Decodes one forecast file for the weather overlay: its path on standard input, the forecast store on standard
/// output.
#include <QFile>
#include <cstdio>
#include <optional>
#include <set>

#include <sys/resource.h>
#include <unistd.h>

#include "apps/weatherdecoder/grib_decoder.h"
#include "weather/forecast_loader.h"

int main() {
    using namespace kestrova;
    // A console may be on watch while a forecast is read.
    constexpr int kNiceness = 5;
    setpriority(PRIO_PROCESS, 0, kNiceness);

    // Nothing that a library prints may spoil the store: the store goes out through a copy of standard output, and
    // what anything else prints there goes to standard error.
    const int store_out = dup(STDOUT_FILENO);
    if (store_out < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return EXIT_FAILURE;
    QFile input;
    QFile output;
    if (!input.open(stdin, QIODevice::ReadOnly) ||
        !output.open(store_out, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        return EXIT_FAILURE;
    }
    const std::optional<DecoderRequest> request = DecoderRequest::Parse(input.readAll());
    if (!request) {
        std::fputs("weatherdecoder is started by the weather overlay, not by hand.\n", stderr);
        return EXIT_FAILURE;
    }
    // Each mark goes out at once, unbuffered, so that it is there however the decoder ends.
    int marked = -1;
    const DecodeOptions options{.left_out = std::set<int>(request->left_out.begin(), request->left_out.end()),
                                .watch = [&](int message) {
                                    if (message == marked) return;
                                    marked = message;
                                    const QByteArray mark = MessageMark(message);
                                    [[maybe_unused]] const ssize_t written =
                                        write(store_out, mark.constData(), static_cast<std::size_t>(mark.size()));
                                }};
    try {
        const QByteArray store = DecodeGribFile(request->path, options).Serialise();
        return output.write(store) == store.size() && output.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const DecodeRefusal& refusal) {
        output.write(refusal.reason.toUtf8() + '\n');
        output.flush();
        return refusal.exit_code;
    }
}
