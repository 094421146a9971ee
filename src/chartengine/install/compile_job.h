/// The work handed to the cellcompiler program, which alone runs GDAL: a hostile cell can take down only that.
#pragma once

#include <map>
#include <optional>
#include <stop_token>
#include <vector>

#include "chartengine/install/exchange_set.h"

namespace kestrova {

struct CompileJob {
    QString cell_name;
    std::map<QString, QByteArray> sources;     ///< The base cell and an unbroken run of updates: their names sort so.
    std::vector<OfferedFile> offered_files;    ///< Text and picture files; the last of a name counts.
    std::map<QString, QByteArray> kept_files;  ///< Those of the installed cell, for the names that are not offered.

    QByteArray Serialise() const;
    static std::optional<CompileJob> Parse(const QByteArray& bytes);
};

/// The program reads a job from its input. It writes the compiled cell and ends with 0, or the reason and ends with
/// this.
inline constexpr int kCompilerRefused = 3;

/// Beside the running program or in ../bin; empty when it is in neither.
QString FindCellCompiler();

/// The compiled cell; nothing when it was stopped. Throws a Refusal.
std::optional<QByteArray> RunCellCompiler(const QString& program, const CompileJob& job, const std::stop_token& stop);

}  // namespace kestrova
