/// Takes the input as a compiled cell, and as changes to a sound one; whatever verifies must be safe to read.

#include "chartengine/cell/cell_draft.h"
#include "chartengine/query/danger_search.h"
#include "chartengine/query/object_description.h"
#include "chartengine/query/object_query.h"

namespace kestrova {
namespace {

// Outlines the areas of the sound cell and is also the area that SearchDangers looks through, so
// the search meets those objects.
const std::vector<GeoPoint> kRing{{0, 0}, {0, 9000}, {9000, 9000}, {9000, 0}};

QByteArray SoundCell() {
    using enum ObjectClass;
    // Compiled once and kept for later inputs. The caller may change what it gets: QByteArray
    // shares its data until written to, and then makes a copy of its own.
    static const QByteArray kBytes =
        CompileCell({.info = {.name = "A"},
                     .features = {{DEPARE, Primitive::kArea, {{Attribute::DRVAL1, "5"}}, {{kRing}}},
                                  {LNDARE, Primitive::kArea, {{Attribute::PERSTA, "--04"}}, {{kRing}}},
                                  {SOUNDG, Primitive::kSoundings, {}, {}, {{{50, 50}, 3}}}},
                     .files = {{"A.TXT", "note"}}});
    return kBytes;
}

void ReadAll(const QByteArray& bytes) {
    const CellPtr cell = Cell::FromBytes(bytes);
    // Bytes that are refused end here; only an accepted cell is read further.
    if (!cell) return;
    const ChartDatabases databases{ChartDatabase::FromCells("D", {cell})};
    // The results are dropped, since the calls are made for the reading they do; a bad read shows
    // as a crash or a sanitizer's report.
    for (const ChartObject& object : ObjectsInBox("D", cell, GeoRect::World())) {
        Describe(object);
        ObjectName(object.GetFeature());
        object.GetFeature().IsInForce({2025, 1, 1}, {2025, 2, 1});
        FindChartObject(*databases[0], object.Id());
    }
    for (const QString& name : cell->FileNames()) cell->File(name);
    cell->SafetyContour(3, GeoRect::World());
    LegendAt(*cell, {50, 50});
    SearchDangers(databases, kRing, {10});
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrova::ReadAll(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QByteArray changed = kestrova::SoundCell();
    // Three bytes make one change: two for the offset, high byte first, and one for the new value.
    // With a cell of 200 bytes, 01 02 FF gives 258 % 200 = 58 and sets byte 58 to FF. One or two
    // bytes left over are ignored, and an input under three bytes leaves the cell sound.
    for (std::size_t i = 2; i < size; i += 3)
        changed[(data[i - 2] << 8 | data[i - 1]) % changed.size()] = static_cast<char>(data[i]);
    kestrova::ReadAll(changed);
    return 0;
}
