/// Compiles one S-57 cell for the chart engine's installer, from its standard input to its standard output.
#include <QFile>
#include <cstdio>

#include <sys/resource.h>

#include "apps/cellcompiler/cell_assembly.h"
#include "chartengine/s57/refusal.h"

#ifdef __SANITIZE_THREAD__
// GDAL is not instrumented. It takes its own mutexes in a varying order, all on this one thread, which the sanitizer
// reports as a possible deadlock; such a report would end this program with a failure.
extern "C" const char* __tsan_default_suppressions() {
    return "deadlock:libgdal.so\n";
}
#endif

int main() {
    using namespace kestrova;
    // A console may be on watch while charts are loaded.
    constexpr int kNiceness = 5;
    setpriority(PRIO_PROCESS, 0, kNiceness);

    QFile input;
    QFile output;
    if (!input.open(stdin, QIODevice::ReadOnly) || !output.open(stdout, QIODevice::WriteOnly)) return EXIT_FAILURE;
    const auto job = CompileJob::Parse(input.readAll());
    if (!job) {
        std::fputs("cellcompiler is started by the chart installer, not by hand.\n", stderr);
        return EXIT_FAILURE;
    }
    try {
        const QByteArray cell = CompileCell(AssembleCell(*job));
        return output.write(cell) == cell.size() && output.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const Refusal& refusal) {
        output.write(refusal.reason.toUtf8());
        return kCompilerRefused;
    }
}
