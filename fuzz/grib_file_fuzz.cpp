/// Takes the input as a forecast file. The weather decoder's own reading of it (the fields it chooses from what
/// ecCodes reads, and where it places them) runs here under the sanitizers; a file that decodes is then loaded as the
/// console loads it, through the decoder's child program, and must come back as the same store.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stop_token>

#include "apps/weatherdecoder/grib_decoder.h"
#include "input_files.h"
#include "weather/forecast_loader.h"

// ecCodes loses a few blocks of its own when it gives up on a message whose product template it does not know, as a
// program of a few lines that only opens and frees each message shows; the decoder's handles and iterators are each
// owned and freed by a class of its own.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libeccodes.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    static const QString kDecoder = [] {
        // The child's leaks are the decoding library's, kept to its end. An allocation that the child cannot have
        // fails there as it does in the console's build, and the load goes on as the console's does; the child's
        // other faults still end it, and every fault of the decoding here ends the run.
        setenv("ASAN_OPTIONS", "abort_on_error=1:detect_leaks=0:allocator_may_return_null=1", 1);
        QString decoder = FindWeatherDecoder();
        if (decoder.isEmpty()) std::abort();  // build weatherdecoder in the same tree
        return decoder;
    }();
    const QByteArray bytes = Input(data, size);
    if (!LooksLikeGrib(bytes)) return 0;
    const QString path = ScratchFolder("grib_file").filePath("forecast.grb");
    WriteFile(path, bytes);
    QByteArray decoded;
    try {
        decoded = DecodeGribFile(path).Serialise();
    } catch (const DecodeRefusal& refusal) {
        Require(refusal.exit_code != 0 && !refusal.reason.isEmpty());
        return 0;
    }
    const std::optional<ForecastStore> store = ForecastStore::Parse(decoded);
    Require(store.has_value());
    const ForecastLoad load = LoadForecastFile(kDecoder, path, std::stop_token());
    if (load.error != ForecastLoadError::kNone || !load.store || load.store->Serialise() != decoded) {
        std::fprintf(stderr, "the console's load differs: error %x, %s\n", static_cast<unsigned>(load.error),
                     load.store ? "a store of other bytes" : "no store");
        std::abort();
    }
    return 0;
}
