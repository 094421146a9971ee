/// Reads a VTK ASCII polydata file of points, as the 3D programs get them.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace kestrova {

struct VtkPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct VtkPoints {
    long long declared = 0;  ///< What the POINTS line says.
    std::vector<VtkPoint> points;
};

/// The header must be whole; the points are the lines of three numbers after it. The error says what was wrong.
std::optional<VtkPoints> ParseVtkPoints(const QByteArray& file, QString* error = nullptr);

}  // namespace kestrova
