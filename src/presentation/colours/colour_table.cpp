/*
 * Reads one named colour table from the lines of a .COL or .PAL file and turns it into palette
 * colours. Both formats go through Parse, which finds the heading, skips to the entries and looks
 * for the closing line before it parses; a TableFormat holds what differs. Fields cuts a line from
 * left to right, so the parse functions must ask for the fields in file order. TableToCalColors
 * then looks up the palette slot of each token, and WithColours puts the colours into a copy of a
 * palette.
 */
#include "presentation/colours/colour_table.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/text.h"

namespace kestrova::ColorCalibrator {

Q_LOGGING_CATEGORY(ColourLog, "kestrova.colours", QtWarningMsg)

namespace {

constexpr QChar kUnitSeparator{31};
constexpr int kTextLength = 32;
constexpr int kNumberLength = 128;

/// Takes the fields off a line, one after the other.
class Fields {
public:
    Fields(QStringView line, QChar separator) : rest_(line), separator_(separator) {}

    /// A field of the full length needs no separator, and one that follows it is not skipped.
    QStringView CopyField(qsizetype max_length) {
        // The separator is looked for only within the longest allowed field. With a limit of 5,
        // "NODTA0.28" gives "NODTA" and leaves "0.28", while "AB", a separator and "0.28" give
        // "AB" and leave "0.28" too.
        const QStringView longest = rest_.left(max_length);
        const qsizetype end = longest.indexOf(separator_);
        rest_ = rest_.mid(end < 0 ? longest.size() : end + 1);
        return end < 0 ? longest : longest.left(end);
    }
    QString Text(qsizetype max_length = kTextLength) { return CopyField(max_length).toString(); }
    double Real() { return LeadingReal(CopyField(kNumberLength)); }
    int Integer() { return LeadingInt(CopyField(kNumberLength)); }

private:
    // A view into the caller's line, which must outlive this object. Text copies what it takes, so
    // the entries do not depend on the line.
    QStringView rest_;
    QChar separator_;
};

tagCOLOURTABLE ParseColEntry(const QString& line) {
    constexpr int kFirstColumn = 9;
    constexpr int kTokenLength = 5;
    Fields fields(QStringView(line).mid(kFirstColumn), kUnitSeparator);
    tagCOLOURTABLE entry;
    // A separator right after a token of five characters would be read as an empty x and move the
    // later values one field on.
    entry.token = fields.Text(kTokenLength);
    entry.x = fields.Real();
    entry.y = fields.Real();
    entry.luminance = fields.Real();
    entry.name = fields.Text();
    return entry;
}

tagCOLOURTABLE ParsePalEntry(const QString& line) {
    Fields fields(line, u';');
    tagCOLOURTABLE entry;
    entry.token = fields.Text();
    entry.name = fields.Text();
    entry.x = fields.Real();
    entry.y = fields.Real();
    entry.luminance = fields.Real();
    for (int& level : entry.levels) level = fields.Integer();
    return entry;
}

struct TableFormat {
    // What the log says of a table that cannot be used.
    const char* open_failed;
    const char* no_table;
    const char* premature_end;
    const char* heading;
    int name_column;
    int lines_before_entries;
    bool (*is_last_line)(const QString& line);
    bool last_line_is_entry;
    tagCOLOURTABLE (*parse_entry)(const QString& line);
};

constexpr TableFormat kColFormat{
    .open_failed = "<ColorCalibrator read_color_table> failed to open file",
    .no_table = "<ColorCalibrator read_color_table> can't find table",
    .premature_end = "<ColorCalibrator read_color_table> premature end of file.",
    .heading = "COLS",
    .name_column = 19,
    .lines_before_entries = 1,
    .is_last_line = [](const QString& line) { return line.startsWith(u"****"); },
    .last_line_is_entry = false,
    .parse_entry = ParseColEntry,
};
constexpr TableFormat kPalFormat{
    .open_failed = "<ColorCalibrator ReadPalFile> failed to open file",
    .no_table = "<ColorCalibrator ReadPalFile> can't find table",
    .premature_end = "<ColorCalibrator ReadPalFile> premature end of file.",
    .heading = "Table:",
    .name_column = 7,
    .lines_before_entries = 2,
    .is_last_line = [](const QString& line) { return line.startsWith(u"RES05") || line.startsWith(u"BKAJ2"); },
    .last_line_is_entry = true,
    .parse_entry = ParsePalEntry,
};

std::optional<S52ColourTable> Fail(const char* text) {
    qCDebug(ColourLog).noquote() << text;
    return std::nullopt;
}

/// The reference white of an S-52 table comes with it; for other tables it is of no use.
std::optional<S52ColourTable> Parse(const TableFormat& format, const QStringList& lines, const QString& table_name) {
    const auto heading = std::ranges::find_if(lines, [&](const QString& line) {
        return line.startsWith(format.heading) && line.mid(format.name_column).startsWith(table_name);
    });
    // A heading that was not found is at distance 0 from the end, so it is caught here too. The
    // test has to come before the addition, which could otherwise pass the end of the list.
    if (lines.end() - heading < format.lines_before_entries) return Fail(format.no_table);
    const auto first = heading + format.lines_before_entries;
    // The closing line is sought before anything is parsed, so a table cut short gives nothing
    // instead of some of its colours. In a .PAL file with its heading at index 3 the search begins
    // at 5.
    const auto last = std::find_if(first, lines.end(), format.is_last_line);
    if (last == lines.end()) return Fail(format.premature_end);

    S52ColourTable table;
    bool ended = false;
    for (auto line = first; line != (format.last_line_is_entry ? last + 1 : last); ++line) {
        tagCOLOURTABLE entry = format.parse_entry(*line);
        table.reference_white = std::max(table.reference_white, entry.luminance);
        // Every user of a table stops at its first entry without a token.
        ended = ended || entry.token.isEmpty();
        // Parsing goes on after the first empty token because the later lines still count for the
        // reference white. A table whose very first token is empty is a valid result without
        // colours.
        if (!ended) table.colours.push_back(std::move(entry));
    }
    return table;
}

std::optional<S52ColourTable> Read(const TableFormat& format, const QString& path, const QString& table_name) {
    const auto lines = ReadTextLines(path);
    return lines ? Parse(format, *lines, table_name) : Fail(format.open_failed);
}

std::optional<ColourTable> ColoursOf(std::optional<S52ColourTable> table) {
    return table ? std::optional(std::move(table->colours)) : std::nullopt;
}

}  // namespace

QString TableNameOf(ColourScheme scheme) {
    constexpr const char* kNames[kColourSchemeCount] = {"DAY", "DUSK", "NIGHT"};
    return QString::fromLatin1(kNames[static_cast<int>(scheme)]);
}

std::optional<S52ColourTable> ParseColTable(const QStringList& lines, const QString& table_name) {
    return Parse(kColFormat, lines, table_name);
}

std::optional<ColourTable> ParsePalTable(const QStringList& lines, const QString& table_name) {
    return ColoursOf(Parse(kPalFormat, lines, table_name));
}

std::optional<S52ColourTable> read_color_table(const QString& path, const QString& table_name) {
    return Read(kColFormat, path, table_name);
}

std::optional<ColourTable> ReadPalFile(const QString& path, const QString& table_name) {
    return ColoursOf(Read(kPalFormat, path, table_name));
}

std::vector<tagCALCOLOR> TableToCalColors(const ColourTable& table) {
    std::vector<tagCALCOLOR> colours;
    for (const tagCOLOURTABLE& entry : table) {
        if (entry.token.isEmpty()) break;
        const auto token = FindColourToken(entry.token.toStdString());
        const auto [red, green, blue] = entry.levels;
        // An unknown token still gets an entry, which keeps the result in step with the table.
        // Each level keeps its lowest 8 bits, so 256 becomes 0; red 201, green 237 and blue 255
        // pack to 0xFFEDC9.
        colours.push_back({.index = token ? static_cast<std::int32_t>(*token) : tagCALCOLOR::kNoSlot,
                           .colour = (red & 0xFFu) | (green & 0xFFu) << 8 | (blue & 0xFFu) << 16});
    }
    return colours;
}

Palette WithColours(Palette palette, const ColourTable& table) {
    for (const tagCALCOLOR& entry : TableToCalColors(table)) {
        // This also drops kNoSlot, which is -1. When a token occurs twice, the later entry wins.
        if (entry.index < 0 || entry.index >= std::ssize(palette.colours)) continue;
        const std::uint32_t colour = entry.colour;
        // QRgb has red and blue the other way round, so 0xFFEDC9 is taken apart into 201, 237 and
        // 255 first.
        palette.colours[entry.index] = qRgb(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
    }
    return palette;
}

}  // namespace kestrova::ColorCalibrator
