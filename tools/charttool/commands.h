/// The commands of charttool, and what they share.
#pragma once

#include <QJsonObject>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "chartengine/store/chart_library.h"

namespace kestrova {

struct Settings;

/// A command returns this for arguments that it cannot use, and its usage is printed.
inline constexpr int kBadUsage = 2;

/// Each is given the arguments after its own name, and returns the exit code.
int InstallCommand(const ChartLibrary& library, const QStringList& arguments);
int CellsCommand(const ChartLibrary& library, const QStringList& arguments);
int DrawCommand(const ChartLibrary& library, const QStringList& arguments);
int DangersCommand(const ChartLibrary& library, const QStringList& arguments);
int TidesCommand(const ChartLibrary& library, const QStringList& arguments);
int RouteCommand(const ChartLibrary& library, const QStringList& arguments);
/// The numbers of the display options, with their captions, a line each.
std::string DrawOptionsHelp();

ChartDatabases OpenAllDatabases(const ChartLibrary& library);
/// The settings of the console in KESTROVA_HOME, as it loads them.
std::unique_ptr<Settings> ConsoleSettings();
std::optional<double> ParseFiniteNumber(const QString& text);
/// "LAT,LON" in degrees.
std::optional<GeoPoint> ParsePosition(const QString& text);
void PrintJsonLine(const QJsonObject& object);

}  // namespace kestrova
