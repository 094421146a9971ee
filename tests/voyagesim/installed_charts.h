/// Charts as the officer installs them: real cells, and shoal water written as a hydrographic office issues it.
#pragma once

#include "chartengine/data/drafts.h"
#include "chartengine/store/chart_library.h"
#include "s57writer/s57_writer.h"
#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {

/// Flats of 2 m over 0 to 0.1 degrees, with a pool of 7 m in the middle and a bank that dries 1.5 m in the north-east:
/// nowhere as deep as a safety depth of 10 m, but deeper than a draught of 5 m in the pool.
inline std::vector<FeatureDraft> FlatsWithAPool() {
    using namespace drafts;
    const std::vector<GeoPoint> pool = Box(0.04, 0.04, 0.06, 0.06);
    const std::vector<GeoPoint> bank = Box(0.08, 0.08, 0.09, 0.09);
    FeatureDraft flats = Water(Box(0, 0, 0.1, 0.1), "2");
    flats.parts = {{Box(0, 0, 0.1, 0.1)}, {pool}, {bank}};
    return {flats, Water(pool, "7"), Water(bank, "-1.5")};
}

inline std::vector<FeatureDraft> FlatsOnly() {
    return {drafts::Water(drafts::Box(0, 0, 0.1, 0.1), "2")};
}

/// Makes `home` a console whose database "ENC" holds the cells below the folder; null when one is refused.
inline ChartDatabasePtr InstallCells(TempFolder& home, const QString& folder) {
    home.AddShippedFiles();
    if (RunProgram(ProgramPath("charttool"), {"install", "ENC", folder}, {"KESTROVA_HOME=" + home.Path()}) != 0)
        return nullptr;
    return ChartLibrary(home.Path("Charts")).Open("ENC");
}

/// The same with a cell of these features, written as S-57; null when it cannot be written or installed.
inline ChartDatabasePtr InstallShoal(TempFolder& home, std::vector<FeatureDraft> features) {
    const CellInfo info{.name = "ZZ5SHOAL", .edition = 1, .issue_date = QDate(2024, 1, 1), .scale = 12000};
    const QString medium = home.Path("medium");
    if (!WriteExchangeSet(medium, {{"ZZ5SHOAL.000", WriteBaseCell({.info = info, .features = std::move(features)})}}))
        return nullptr;
    return InstallCells(home, medium);
}

}  // namespace kestrova
