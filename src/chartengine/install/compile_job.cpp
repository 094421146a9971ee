/*
 * Carries a compile job to a separate program and brings back its result. Serialise and Parse are
 * the two ends of one binary format and must change together. RunCellCompiler sends the job, waits
 * under a time limit and sorts the ways the child can end into a compiled cell, nothing or a
 * Refusal.
 */
#include "chartengine/install/compile_job.h"

#include <QDataStream>
#include <QFileInfo>
#include <QMap>
#include <chrono>

#include "chartengine/s57/refusal.h"
#include "platform/child_process.h"
#include "platform/program_folder.h"

namespace kestrova {
namespace {

/// The largest cells take a few seconds.
constexpr std::chrono::minutes kPatience{5};

using FileMap = QMap<QString, QByteArray>;

}  // namespace

QByteArray CompileJob::Serialise() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << cell_name << FileMap(sources) << FileMap(kept_files);
    // Offered files travel as path and CRC, without their content. They come last and without a
    // count, so nothing can be appended after them. The flag tells a CRC of 0 from none.
    for (const OfferedFile& file : offered_files) out << file.path << file.crc.has_value() << file.crc.value_or(0);
    return bytes;
}

std::optional<CompileJob> CompileJob::Parse(const QByteArray& bytes) {
    // Neither end sets a stream version, so both programs need a Qt with the same default.
    QDataStream in(bytes);
    CompileJob job;
    FileMap sources, kept_files;
    in >> job.cell_name >> sources >> kept_files;
    job.sources = sources.toStdMap();
    job.kept_files = kept_files.toStdMap();
    while (!in.atEnd() && in.status() == QDataStream::Ok) {
        OfferedFile& file = job.offered_files.emplace_back();
        bool has_crc = false;
        std::uint32_t crc = 0;
        in >> file.path >> has_crc >> crc;
        if (has_crc) file.crc = crc;
    }
    // Truncated input sets the status, so a half-read last file is dropped along with the whole
    // job.
    if (in.status() != QDataStream::Ok || job.sources.empty()) return std::nullopt;
    return job;
}

QString FindCellCompiler() {
    // The place beside the running program wins if both hold one.
    for (const char* place : {"/cellcompiler", "/../bin/cellcompiler"}) {
        const QFileInfo program(ExecutableFolder() + place);
        if (program.isFile() && program.isExecutable()) return program.absoluteFilePath();
    }
    return {};
}

std::optional<QByteArray> RunCellCompiler(const QString& program, const CompileJob& job, const std::stop_token& stop) {
    ChildResult compiler = RunChildProcess(program, job.Serialise(), kPatience, stop);
    using enum ChildResult::End;
    switch (compiler.end) {
        case kNotStarted: throw Refusal{"The cell compiler could not be started."};
        case kStopped: return std::nullopt;
        case kTimedOut: throw Refusal{"Reading the cell did not come to an end."};
        // A crash and an unexpected exit code both leave the switch for the general refusal below.
        case kCrashed: break;
        case kExited:
            if (compiler.exit_code == 0) return std::move(compiler.output);
            // On this code the output is not a cell but the reason, in UTF-8.
            if (compiler.exit_code == kCompilerRefused) throw Refusal{QString::fromUtf8(compiler.output)};
            break;
    }
    throw Refusal{"The cell compiler failed on it: the cell is probably damaged."};
}

}  // namespace kestrova
