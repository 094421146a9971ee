/// The colour calibration of the bridge display: whether it fits the monitor, and how a new one is installed.
#pragma once

#include <QObject>
#include <functional>

#include "platform/program_folder.h"

namespace kestrova {

enum class CalibrationVerdict { kWrong, kUnverified, kVerified };

struct CalibrationStatus {
    QString calibration;
    QString model;
    CalibrationVerdict verdict = CalibrationVerdict::kWrong;
    QString text = {};
};

CalibrationStatus ReadCalibrationStatus(const ProgramFolder& folder, bool has_monitor_port);

/// Unpacks the colour files of a calibration archive into Color/. False when it holds none.
[[nodiscard]] bool InstallColorFile(const ProgramFolder& folder, const QString& archive);

/// Whether the display tool of that name lies beside this program. It is never looked for elsewhere.
bool HasDisplayTool(const QString& name);
/// `then` runs when the tool has ended or has failed to start, unless `owner` has gone by then.
void RunToolAndWait(const QString& name, const QStringList& arguments, QObject* owner, std::function<void()> then);

}  // namespace kestrova
