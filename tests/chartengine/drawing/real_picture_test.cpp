#include "chartengine/portrayal/portrayal_table.h"
#include "chartengine/store/chart_library.h"
#include "drawing_fixture.h"

namespace kestrova {
namespace {

using RealPictureTest = DrawingTest;

TEST_F(RealPictureTest, EveryObjectHasARuleAndEveryCellFillsItsCoverage) {
    SKIP_WITHOUT_TEST_DATA();
    const TempFolder folder;
    const ChartLibrary library(folder.Path("Charts"));
    ASSERT_TRUE(library.Install("ENC", {TestDataPath("enc")}).Succeeded());
    const ChartDatabasePtr database = library.Open("ENC");
    const PortrayalTable& table = PortrayalTable::BuiltIn();
    const PortrayalRow* first_unknown = &table.RowsOf(kUnknownObjectClass).front();
    const PortrayalRow* last_unknown = &table.RowsOf(kUnknownObjectClass).back();

    // A colour that nothing else has shows every pixel that no area has filled.
    constexpr QRgb kHole = 0xFFFF0000;
    settings.no_data_pattern = false;
    settings.background = QImage(layout.size, QImage::Format_RGB32);
    settings.background.fill(kHole);

    for (std::size_t i = 0; i < database->Cells().size(); ++i) {
        const CellInfo& info = database->Cells()[i];
        for (const Feature& feature : database->OpenCell(i)->FeaturesIn(GeoRect::World())) {
            const PortrayalRow* row = table.RowFor(feature, settings);
            ASSERT_FALSE(std::less_equal()(first_unknown, row) && std::less_equal()(row, last_unknown))
                << info.name.toStdString() << " class " << static_cast<int>(feature.Class());
        }
        layout = {.centre = info.box.Centre(),
                  .scale = 4.0 * info.scale,
                  .rotation = 23.0 * static_cast<double>(i),
                  .size = layout.size};
        const ChartPicture picture = renderer.Render({{database}, layout, settings});
        int holes = 0;
        for (int y = 0; y < layout.size.height(); ++y) {
            for (int x = 0; x < layout.size.width(); ++x) {
                holes += picture.image.pixel(x, y) == kHole && picture.CellAt({x, y}) != nullptr;
            }
        }
        EXPECT_FALSE(picture.cells.empty()) << info.name.toStdString();
        EXPECT_EQ(holes, 0) << info.name.toStdString();
    }
}

}  // namespace
}  // namespace kestrova
