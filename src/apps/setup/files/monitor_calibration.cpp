/*
 * Judges whether the installed colour calibration suits the attached display, installs a new one
 * from an archive, and runs display tools. The verdict comes from comparing the name in a
 * calibration file under Color/ with the model in a text file beside it. No state is kept here
 * between calls. A tool runs without blocking, and its end comes back through a callback tied to
 * the owner's lifetime.
 */
#include "apps/setup/files/monitor_calibration.h"

#include <QFileInfo>

#include "platform/child_process.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/zip_archive.h"

namespace kestrova {
namespace {

constexpr char kUnknown[] = "Unknown";
/// What a display reports that has not been told its own model.
constexpr char kGenericModel[] = "JHxxT1xXXD";
constexpr int kModelFamilyLength = 10;

QString ReadModel(const ProgramFolder& folder) {
    // The model is the file's first line. A file that cannot be read gives "Unknown", and so does
    // the generic name, which would otherwise be compared like a real model.
    const QString model =
        ReadTextLines(folder.Path("Color/HattelandDisplayType.txt")).value_or(QStringList()).value(0, kUnknown);
    return model.contains(kGenericModel, Qt::CaseInsensitive) ? kUnknown : model;
}

/// Empty when the file is missing or gives an empty name.
QString ReadCalibrationName(const QString& path) {
    const IniFile file(path);
    return file.Exists() ? file.ReadString("Monitor", "Type", kUnknown) : QString();
}

QString ToolPath(const QString& name) {
    return ExecutableFolder() + '/' + name;
}

/// Goes with its owner, and then no longer tells the tool's end.
class ToolRun : public QObject {
public:
    using QObject::QObject;
    ChildProcess tool;
};

}  // namespace

CalibrationStatus ReadCalibrationStatus(const ProgramFolder& folder, bool has_monitor_port) {
    // The automatic file wins whenever it yields a name, even "Unknown" for a missing Type entry;
    // Monitor.cfg is read only when it yields none.
    QString name = ReadCalibrationName(folder.Path("Color/Auto_Monitor.cfg"));
    const bool automatic = !name.isEmpty();
    if (!automatic) name = ReadCalibrationName(folder.Path("Color/Monitor.cfg"));
    if (name.isEmpty()) name = kUnknown;
    const QString model = ReadModel(folder);

    using enum CalibrationVerdict;
    if (!has_monitor_port) return {name, model, kWrong, "No serial line to monitor!"};
    // This must come before the test of the model, which would otherwise report an unknown
    // calibration as loaded.
    if (name == kUnknown) return {name, model, kWrong, "Calibration not performed!"};
    if (model == kUnknown) {
        return {
            name, model, kUnverified,
            automatic ? "Automatic calibration loaded but not verified" : "Manual calibration loaded but not verified"};
    }
    // Only the model's first 10 characters must occur in the name: "ABCDEFGHIJ-20" fits a
    // calibration called "x-abcdefghij". An empty model is shut out because every name contains
    // the empty string.
    if (!model.isEmpty() && name.contains(model.left(kModelFamilyLength), Qt::CaseInsensitive)) {
        return {name, model, kVerified,
                automatic ? "Automatic calibration loaded and verified" : "Manual calibration loaded and verified"};
    }
    return {name, model, kWrong,
            automatic ? "Monitor contains wrong automatic calibration!" : "Wrong manual calibration file loaded!"};
}

bool InstallColorFile(const ProgramFolder& folder, const QString& archive) {
    auto members = ReadZip(archive, {"*.pal", "*.col", "*.mon", "*.cal", "Monitor.cfg", "Auto_Monitor.cfg"});
    const std::optional<QByteArray> copy = ReadWholeFile(archive);
    if (!members || members->empty() || !copy) return false;
    members->insert(members->begin(), {"newcolor.zip", *copy});
    // Both reads are done by now, so an unreadable archive changes nothing. The first failed save
    // ends the loop, and files saved before it stay.
    return std::ranges::all_of(*members, [&](const ZipMember& member) {
        return SaveFile(folder.Path("Color/" + member.name), member.content);
    });
}

bool HasDisplayTool(const QString& name) {
    return QFileInfo(ToolPath(name)).isExecutable();
}

void RunToolAndWait(const QString& name, const QStringList& arguments, QObject* owner, std::function<void()> then) {
    auto* run = new ToolRun(owner);
    auto finish = [run, then = std::move(then)] {
        // Deletion is deferred because this may run inside a callback of `run->tool`, a member of
        // the object to be freed.
        run->deleteLater();
        then();
    };
    // The tool shares our output; what it is given cannot make it another program, since no shell reads it.
    if (run->tool.Start({.program = ToolPath(name), .arguments = arguments},
                        [finish](const ChildResult&) { finish(); }))
        return;
    // A failed start is told through the event loop, so `then` does not run inside this call. If
    // the owner deletes `run` first, Qt drops the queued call.
    QMetaObject::invokeMethod(run, finish, Qt::QueuedConnection);
}

}  // namespace kestrova
