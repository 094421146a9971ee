/*
 * Writes the five palettes of each presentation to an ini file, as built in or adapted to the
 * monitor, and reads single palettes back. WriteAutoPalettes checks its arguments and input files,
 * builds the whole file in memory and saves it last, so a failure on the way leaves the disk
 * untouched. AdaptedPalette lays a .PAL table over a built-in palette, or brightens the built-in
 * one for the backlight. ColourList writes the lists that ReadPaletteFile and ParseColour read,
 * under the keys in kPaletteKeys.
 */
#include "presentation/colours/palette_file.h"

#include <QFile>
#include <QRegularExpression>

#include "platform/files.h"
#include "platform/text.h"
#include "presentation/colours/calibrated_table.h"
#include "presentation/colours/calibration.h"

namespace kestrova {
namespace {

using enum ColourScheme;

constexpr char kCountKey[] = "Colors";
constexpr int kLongestList = 4095;
constexpr int kFullBacklight = 255;
constexpr Presentation kPresentations[] = {Presentation::kS52, Presentation::kInt1};

struct PaletteKey {
    const char* key;
    ColourScheme table;         ///< The colour table that it is filled from.
    const char* backlight_key;  ///< In the monitor's configuration.
};
// By palette index.
constexpr PaletteKey kPaletteKeys[kPaletteCount] = {
    {"Day Bright", kDay, "BackDay"}, {"Day Blackback", kNight, "BackDusk"}, {"Day Whiteback", kDusk, "BackNight"},
    {"Dusk", kDusk, "BackDusk"},     {"Night", kNight, "BackNight"},
};

QRgb ParseColour(const QString& item) {
    if (!item.startsWith(u"RGB(", Qt::CaseInsensitive)) {
        // Plain hexadecimal has blue in the highest byte, so the outer two bytes change places:
        // FF8000 becomes red 0, green 128, blue 255. Text that is not a number gives 0, and so
        // black.
        const uint blue_green_red = item.toUInt(nullptr, 16);
        return qRgb(qBlue(blue_green_red), qGreen(blue_green_red), qRed(blue_green_red));
    }
    // The last character dropped is the closing bracket; an item that is just "RGB(" has nothing
    // left to drop. Below, value() gives an empty string for a part that is missing.
    const QStringList parts = item.mid(4).chopped(item.size() > 4 ? 1 : 0).split(u',');
    const auto red = ParseInt(parts.value(0));
    const auto green = ParseInt(parts.value(1));
    // The blue ends at a further comma, a bracket or the line's end, whatever follows.
    const auto blue = ParseInt(parts.value(2).section(QRegularExpression(QStringLiteral("[,)\r]")), 0, 0));
    // -1 is what the file's writers put for a colour they did not have.
    constexpr int kNoComponent = -1;
    const bool complete =
        red && green && blue && *red != kNoComponent && *green != kNoComponent && *blue != kNoComponent;
    // qRgb keeps the lowest 8 bits of each number, so a -1 let through would show as 255 in its
    // channel.
    return complete ? qRgb(*red, *green, *blue) : qRgb(0, 0, 0);
}

QString ColourList(const Palette& palette) {
    QString list;
    // Each item ends in a semicolon, the last one included. It takes at most 17 characters, so the
    // 4095 that ReadPaletteFile looks at hold at least 240 items.
    for (const QRgb colour : palette.colours)
        list += Format("RGB(%d,%d,%d);", qRed(colour), qGreen(colour), qBlue(colour));
    return list;
}

bool HasAllTables(const QString& colour_folder) {
    for (const Presentation presentation : kPresentations) {
        for (const ColourScheme scheme : {kDay, kDusk, kNight}) {
            const QString name = ColorCalibrator::PalFileName(presentation, scheme);
            if (!QFile::exists(FindPathIgnoringCase(colour_folder, name))) return false;
        }
    }
    return true;
}

IniFile MonitorConfiguration(const QString& colour_folder) {
    IniFile automatic(FindPathIgnoringCase(colour_folder, "Auto_Monitor.cfg"));
    // The fallback is returned even if it does not exist either; WriteAutoPalettes tests for that.
    return automatic.Exists() ? automatic : IniFile(FindPathIgnoringCase(colour_folder, "monitor.cfg"));
}

std::optional<Palette> AdaptedPalette(const PaletteSource& source, int index, const QString& colour_folder,
                                      const IniFile& monitor) {
    using namespace ColorCalibrator;
    const PaletteKey& key = kPaletteKeys[index];
    if (!source.tables) {
        const int backlight = monitor.ReadInteger("Monitor", key.backlight_key, kFullBacklight);
        Palette palette = source.built_in[index];
        for (QRgb& colour : palette.colours) colour = Brightened(colour, backlight);
        return palette;
    }
    // The five palettes share three tables. "Day Blackback" reads the night table, and therefore
    // also starts from the built-in night palette and not from the one at its own index.
    const auto table =
        ReadPalFile(PalFilesOf(colour_folder, *source.tables, key.table).front(), TableNameOf(key.table));
    if (!table) return std::nullopt;
    // A token that the table lacks keeps its built-in colour, and the others keep their places.
    return WithColours(source.built_in[static_cast<int>(PaletteIndexOf(key.table))], *table);
}

}  // namespace

QString PaletteSectionOf(Presentation presentation) {
    return presentation == Presentation::kS52 ? QStringLiteral("S52") : QStringLiteral("CMap");
}

std::vector<PaletteSource> BuiltInPresentations() {
    std::vector<PaletteSource> sources;
    for (const Presentation presentation : kPresentations) {
        // The reference is done with before the next emplace_back, which may move the elements.
        PaletteSource& source = sources.emplace_back(PaletteSource{PaletteSectionOf(presentation), presentation, {}});
        for (int index = 0; index < kPaletteCount; ++index) {
            source.built_in[index] = BuiltInPalette(presentation, static_cast<PaletteIndex>(index));
        }
    }
    return sources;
}

std::vector<QRgb> ReadPaletteFile(const IniFile& file, const QString& section, PaletteIndex index) {
    // The count only shows that the section is there; the length of the list is not compared with
    // it.
    if (file.ReadInteger(section, kCountKey, 0) == 0) return {};
    const QString list = file.ReadString(section, kPaletteKeys[static_cast<int>(index)].key).left(kLongestList);
    std::vector<QRgb> colours;
    // Nothing between two semicolons takes no place in the list, whereas a blank between them
    // becomes a black entry.
    for (const QString& item : list.split(u';', Qt::SkipEmptyParts)) colours.push_back(ParseColour(item.trimmed()));
    return colours;
}

ColorCalibrator::PaletteWriting ColorCalibrator::WriteAutoPalettes(const QString& output_file,
                                                                   const QString& colour_folder,
                                                                   std::span<const PaletteSource> presentations,
                                                                   bool calibrate) {
    if (output_file.isEmpty() || colour_folder.isEmpty() || presentations.empty()) {
        return PaletteWriting::kInvalidArgument;
    }
    const IniFile monitor = MonitorConfiguration(colour_folder);
    // All six tables must exist even when the colours are not to be adapted.
    if (!HasAllTables(colour_folder) || !monitor.Exists()) return PaletteWriting::kInputMissing;

    IniFile file = IniFile::FromBytes({});
    for (const PaletteSource& source : presentations) {
        file.WriteInteger(source.section, kCountKey, kColourTokenCount);
        for (int index = 0; index < kPaletteCount; ++index) {
            const auto palette =
                calibrate ? AdaptedPalette(source, index, colour_folder, monitor) : source.built_in[index];
            if (!palette) return PaletteWriting::kFailed;
            file.WriteString(source.section, kPaletteKeys[index].key, ColourList(*palette));
        }
    }
    const QByteArray content = file.ToBytes();
    // A file that already has this content is not saved again, and still counts as written.
    const bool written = ReadWholeFile(output_file) == content || SaveFile(output_file, content);
    return written ? PaletteWriting::kWritten : PaletteWriting::kFailed;
}

}  // namespace kestrova
