/// Takes the input as the index of a chart database, beside one sound cell, and opens the database as a view does.

#include "chartengine/cell/cell_draft.h"
#include "chartengine/store/chart_database.h"
#include "chartengine/store/database_folder.h"
#include "input_files.h"

namespace kestrova {
namespace {

/// A database folder that holds one cell; its index is what the fuzzer gives.
QString MakeDatabase(const QString& root) {
    using enum ObjectClass;
    QString folder = root + "/Charts/A/";
    const std::vector<GeoPoint> ring{{0, 0}, {0, 9000}, {9000, 9000}, {9000, 0}};
    const QByteArray cell = CompileCell(
        {.info = {.name = "AA5CELL"}, .features = {{DEPARE, Primitive::kArea, {{Attribute::DRVAL1, "5"}}, {{ring}}}}});
    QDir().mkpath(folder + "cells");
    WriteFile(CellPath(folder, "AA5CELL"), cell);
    return folder;
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    static const QString kFolder = MakeDatabase(ScratchFolder("chart_index").path());
    WriteFile(kFolder + "index", Input(data, size));

    const DatabaseIndex index = ReadDatabaseIndex(kFolder);
    if (index.info.cell_count != static_cast<int>(index.cells.size())) std::abort();
    const ChartDatabasePtr database = ChartDatabase::Open(kFolder);
    if (!database) return 0;
    for (const std::size_t cell : database->CellsIn(GeoRect::World())) {
        database->FindCell(database->Cells()[cell].name);
        database->CellsWithKey(static_cast<std::uint32_t>(cell));
        database->OpenCell(cell);
    }
    return 0;
}
