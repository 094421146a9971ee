/*
 * Takes the header by fixed line positions, then each later line that is not blank as one point.
 * The first line that does not fit ends the parse through Fail, so the caller gets all points or
 * none. The declared count is kept but not compared with the points found.
 */
#include "depthscope/vtk_points.h"

#include <QList>

namespace kestrova {
namespace {

std::optional<VtkPoints> Fail(QString* error, const QString& why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<VtkPoints> ParseVtkPoints(const QByteArray& file, QString* error) {
    QList<QByteArray> lines = file.split('\n');
    // Trimming drops the carriage return of CRLF files, on which the exact comparisons below would
    // fail.
    for (QByteArray& line : lines) line = line.trimmed();
    if (lines.size() < 5) return Fail(error, "short header");
    if (!lines[0].startsWith("# vtk DataFile Version")) return Fail(error, "not a VTK file");
    if (lines[2] != "ASCII") return Fail(error, "not ASCII");
    if (lines[3] != "DATASET POLYDATA") return Fail(error, "not polydata");
    const QList<QByteArray> declaration = lines[4].simplified().split(' ');
    bool counted = false;
    VtkPoints found;
    if (declaration.size() == 3 && declaration[0] == "POINTS") found.declared = declaration[1].toLongLong(&counted);
    if (!counted) return Fail(error, "no point count");
    for (qsizetype index = 5; index < lines.size(); ++index) {
        if (lines[index].isEmpty()) continue;
        const QList<QByteArray> numbers = lines[index].simplified().split(' ');
        bool ok[3] = {};
        if (numbers.size() != 3) return Fail(error, QString("line %1 is no point").arg(index + 1));
        const VtkPoint point{numbers[0].toDouble(&ok[0]), numbers[1].toDouble(&ok[1]), numbers[2].toDouble(&ok[2])};
        if (!ok[0] || !ok[1] || !ok[2]) return Fail(error, QString("line %1 is no point").arg(index + 1));
        found.points.push_back(point);
    }
    return found;
}

}  // namespace kestrova
