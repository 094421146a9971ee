/// The monitor calibration file (.MON): the monitor's phosphors, its measured luminances and the form of the report.
#pragma once

#include <QStringList>
#include <map>
#include <optional>

#include "presentation/colours/calibration.h"

namespace kestrova::ColorCalibrator {

/// It looks like an ini file but is read exactly: letter case and blanks count.
class MonitorFile {
public:
    explicit MonitorFile(const QStringList& lines);

    /// From the first section of that name.
    std::optional<QString> ReadConfigValue(const QString& section, const QString& key) const;

    std::optional<Phosphors> ReadPhosphorChromaticities() const;
    /// The lowest `entry_count` levels that were measured, or as many as there are.
    std::optional<LuminanceTable> ReadLuminanceTable(std::int64_t entry_count) const;

    /// The lines of a .CAL file. Nothing when "output_format" does not fit the values of an entry.
    std::optional<QStringList> CalTableLines(const ColourTable& table, const QString& table_name) const;

private:
    std::optional<double> Real(const QString& section, const QString& key) const;

    std::map<QString, std::map<QString, QString>> sections_;
};

}  // namespace kestrova::ColorCalibrator
