/*
 * Loads a monitor calibration file into a map of sections and draws the calibration data and the
 * report from it. The constructor keeps the first section of a name and the first value of a key,
 * and the readers go through ReadConfigValue, which caps the length of a value. The phosphors and
 * the luminance table are input for the calibration; CalTableLines prints calibrated entries with
 * the file's own format string, once FitsEntry has accepted it.
 */
#include "presentation/colours/monitor_file.h"

#include <QRegularExpression>

#include "platform/text.h"

namespace kestrova::ColorCalibrator {
namespace {

constexpr char kGeneral[] = "general";
constexpr char kGamma[] = "gamma";
constexpr const char* kLuminanceSections[] = {"red luminance", "green luminance", "blue luminance"};
constexpr int kLevelCount = 256;
constexpr double kCandelasPerFootLambert = 3.42;

/// The longest value taken of each key; the rest of a longer one is cut off.
qsizetype LongestValue(const QString& section, const QString& key) {
    constexpr qsizetype kShort = 50, kCount = 100, kLong = 256;
    if (section != QLatin1StringView(kGeneral)) return kShort;
    if (key == u"count") return kCount;
    return key == u"coord" || key == u"luminance" ? kShort : kLong;
}

/// Whether each conversion suits the value in its place, and asks for no absurd width.
bool FitsEntry(const QString& format) {
    constexpr QStringView kText = u"s", kReal = u"fFeEgG", kInteger = u"diuxXo";
    constexpr QStringView kValues[] = {kText, kText, kReal, kReal, kReal, kInteger, kInteger, kInteger, kReal, kText};
    static const QRegularExpression conversion(R"(%%|%[-+ #0]*\d{0,2}(?:\.\d{0,2})?[hl]?(.?))");

    std::size_t place = 0;
    for (const QRegularExpressionMatch& match : conversion.globalMatch(format)) {
        if (match.captured() == u"%%") continue;
        const QString letter = match.captured(1);
        // The values stand in the order of Format's arguments in CalTableLines, and the two must
        // stay in step. Fewer than ten conversions are accepted, an eleventh is refused. In
        // "%100s" the width takes two digits and the last 0 becomes the letter, which no value
        // allows. An empty letter needs its own test because every string contains it.
        if (place == std::size(kValues) || letter.isEmpty() || !kValues[place++].contains(letter)) return false;
    }
    return true;
}

}  // namespace

MonitorFile::MonitorFile(const QStringList& lines) {
    // Null while lines are to be ignored: before the first section, after a broken heading and in
    // a repeated section. Insertion into a std::map does not move its elements, so the pointer
    // stays valid.
    std::map<QString, QString>* section = nullptr;
    for (const QString& line : lines) {
        if (line.startsWith(u'[')) {
            // Any such line ends a section; only one with its closing bracket begins another.
            const qsizetype end = line.indexOf(u']');
            section = nullptr;
            if (end < 0) continue;
            const auto [entry, is_first] = sections_.try_emplace(line.mid(1, end - 1));
            if (is_first) section = &entry->second;
        } else if (const qsizetype equals = line.indexOf(u'='); section && equals >= 0) {
            section->try_emplace(line.left(equals), line.mid(equals + 1));
        }
    }
}

std::optional<QString> MonitorFile::ReadConfigValue(const QString& section, const QString& key) const {
    const auto values = sections_.find(section);
    if (values == sections_.end()) return std::nullopt;
    const auto value = values->second.find(key);
    if (value == values->second.end()) return std::nullopt;
    return value->second.left(LongestValue(section, key));
}

std::optional<double> MonitorFile::Real(const QString& section, const QString& key) const {
    const auto text = ReadConfigValue(section, key);
    return text ? std::optional(LeadingReal(*text)) : std::nullopt;
}

std::optional<Phosphors> MonitorFile::ReadPhosphorChromaticities() const {
    const auto coordinates = ReadConfigValue(kGeneral, "coord");
    // Only the presence of "xr" is tested; the other five coordinates count as 0 when missing.
    if (!coordinates || !Real(kGamma, "xr")) return std::nullopt;
    const auto phosphor = [&](const char* x, const char* y) {
        const Chromaticity given{Real(kGamma, x).value_or(0), Real(kGamma, y).value_or(0)};
        // The text must be exactly "uv"; with any other the numbers are taken as x and y.
        return *coordinates == u"uv" ? UvToXy(given) : given;
    };
    return Phosphors{phosphor("xr", "yr"), phosphor("xg", "yg"), phosphor("xb", "yb")};
}

std::optional<LuminanceTable> MonitorFile::ReadLuminanceTable(std::int64_t entry_count) const {
    const double unit = ReadConfigValue(kGeneral, "luminance") == QStringLiteral("fl") ? kCandelasPerFootLambert : 1;
    LuminanceTable table;
    for (int level = 0; level < kLevelCount && std::ssize(table) < entry_count; ++level) {
        const QString key = QString::number(level);
        // Red decides whether a level was measured. A level without red is passed over, but one
        // with red that lacks green or blue makes the whole table fail.
        if (!ReadConfigValue(kLuminanceSections[0], key)) continue;
        MeasuredLevel& measured = table.emplace_back(MeasuredLevel{level, {}});
        for (int channel = 0; channel < 3; ++channel) {
            const auto luminance = Real(kLuminanceSections[channel], key);
            if (!luminance) return std::nullopt;
            measured.luminance[channel] = *luminance * unit;
        }
    }
    return table.empty() ? std::nullopt : std::optional(std::move(table));
}

std::optional<QStringList> MonitorFile::CalTableLines(const ColourTable& table, const QString& table_name) const {
    const QString format = ReadConfigValue(kGeneral, "output_format").value_or(QString());
    if (!FitsEntry(format)) return std::nullopt;
    const QString marker = ReadConfigValue(kGeneral, "error_marker").value_or(QString());
    // The difference must exceed the threshold: with 3, a difference of 3 stays unmarked. Without
    // a threshold, any difference above 0 gets the marker.
    const double threshold = Real(kGeneral, "threshold").value_or(0);

    const QStringList margin(3, QString());
    QStringList lines = margin;
    // The .PAL reader expects this layout, with the name at column 7 and the entries two lines
    // below the heading.
    lines << "Table: " + table_name << QString();
    for (const tagCOLOURTABLE& entry : table) {
        const auto [red, green, blue] = entry.levels;
        lines << Format(format.toStdString(), entry.token, entry.name, entry.x, entry.y, entry.luminance, red, green,
                        blue, entry.difference, entry.difference > threshold ? marker : QString());
    }
    return lines + margin;
}

}  // namespace kestrova::ColorCalibrator
