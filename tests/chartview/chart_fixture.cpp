/*
 * Builds two overlapping charts in memory and gives the view tests a manager, a view and a way to
 * wait for pictures. The feature helpers make drafts, MakeCell compiles them to bytes and reads
 * those back as a cell, and CoastDatabase joins the two cells under one name. The test constructor
 * adds that database before it attaches the view; Picture waits for the drawing to end and then
 * paints what is shown.
 */
#include "chart_fixture.h"

#include <QBuffer>
#include <QPainter>

namespace kestrova {
namespace {

using enum Attribute;
using enum ObjectClass;

FeatureDraft BoxFeature(ObjectClass object_class, GeoPoint south_west, GeoPoint north_east,
                        std::map<Attribute, std::string> attributes = {}) {
    // La runs east and Fi north, so the corners go south-west, north-west, north-east, south-east;
    // the first one is not repeated to close the ring.
    const PathDraft ring{{south_west, {south_west.La, north_east.Fi}, north_east, {north_east.La, south_west.Fi}}};
    return {object_class, Primitive::kArea, std::move(attributes), {ring}};
}

/// Charts deliver their pictures as TIFF, which Qt reads only with a plug-in.
QByteArray TiffPicture() {
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QBuffer file;
    picture.save(&file, "TIFF");
    return file.data();
}

FeatureDraft SkerryLight() {
    return PointFeature(LIGHTS, kSkerryLight, {{OBJNAM, "Skerry"}, {COLOUR, "3"}, {LITCHR, "2"}, {SIGPER, "5"}});
}

CellPtr CoastCell() {
    const GeoPoint south_west = At(-30, -30), north_east = At(30, 30);
    // The outer light stands 1.7' east, past the port cell's edge at 0.8', so the port cell does
    // not repeat it.
    return MakeCell("NO3COAST", 90'000,
                    {BoxFeature(M_COVR, south_west, north_east, {{CATCOV, "1"}}),
                     BoxFeature(DEPARE, south_west, north_east, {{DRVAL1, "50"}, {DRVAL2, "100"}}), SkerryLight(),
                     PointFeature(LIGHTS, At(0, 1.7), {{OBJNAM, "Outer"}, {COLOUR, "1"}})});
}

CellPtr PortCell() {
    // VIEW.TIF and NOTE.TXT must match the file names that MakeCell puts into the draft. Land
    // begins at 0.4' north, just below kLand at 0.44'.
    return MakeCell("NO5PORT1", 12'000,
                    {BoxFeature(M_COVR, At(-1, -0.8), At(1, 0.8), {{CATCOV, "1"}}),
                     BoxFeature(M_NPUB, At(-1, -0.8), At(-0.4, 0.8), {{PICREP, "VIEW.TIF"}}),
                     BoxFeature(M_QUAL, At(-1, -0.8), At(1, 0.1), {{CATZOC, "1"}}),
                     BoxFeature(M_QUAL, At(-1, 0.1), At(1, 0.8), {{CATZOC, "4"}}),
                     BoxFeature(DEPARE, At(-1, -0.8), At(0.4, 0.8), {{DRVAL1, "40"}, {DRVAL2, "50"}}),
                     BoxFeature(LNDARE, At(0.4, -0.8), At(1, 0.8)), SkerryLight(),
                     PointFeature(BOYLAT, kBuoy, {{BOYSHP, "1"}, {CATLAM, "2"}, {COLOUR, "4"}, {TXTDSC, "NOTE.TXT"}}),
                     PointFeature(static_cast<ObjectClass>(999), At(-0.3, -0.5), {})});
}

}  // namespace

GeoPoint At(double north, double east) {
    return ToGeoPoint(LatLon{.lat = 50 + north / 60, .lon = 10 + east / 60});
}

FeatureDraft PointFeature(ObjectClass object_class, GeoPoint position, std::map<Attribute, std::string> attributes) {
    return {object_class, Primitive::kPoint, std::move(attributes), {PathDraft{{position}}}};
}

CellPtr MakeCell(const QString& name, std::uint32_t scale, std::vector<FeatureDraft> features, UsageBand usage) {
    CellDraft draft;
    draft.info.name = name;
    draft.info.scale = scale;
    draft.info.usage = usage;
    draft.info.edition = 3;
    draft.info.update = 2;
    draft.features = std::move(features);
    // The escape is the single byte 0xB0, the degree sign in Latin-1; the space after it ends the
    // hex digits.
    draft.files["NOTE.TXT"] = "Moved 2\xB0 east.\r\n";
    draft.files["VIEW.TIF"] = TiffPicture();
    return Cell::FromBytes(CompileCell(std::move(draft)));
}

ChartDatabasePtr CoastDatabase(const QString& name) {
    return ChartDatabase::FromCells(name, {CoastCell(), PortCell()});
}

ChartViewTest::ChartViewTest() {
    start_.position = {.scale = 12'000, .centre = At(0, 0)};
    // Connected before the view is attached, so early pictures count too; tests that use the count
    // set it back to 0 first.
    QObject::connect(&view_, &MapView::PictureReady, [this] { ++pictures_; });
    manager_.AddDatabase(CoastDatabase());
    view_.SetSize({800, 600});
    manager_.AddView(view_, start_);
}

QImage ChartViewTest::Picture(const MapView& view) const {
    // ASSERT cannot stand in a function that returns a value, so a failed wait is recorded and the
    // painting goes on.
    EXPECT_TRUE(WaitUntil([&view] { return !view.IsDrawing(); }));
    QImage image(view.ShownViewport().size, QImage::Format_RGB32);
    QPainter painter(&image);
    view.Paint(painter);
    // The painter has to end here: locals are destroyed after the return value is made, so it
    // would otherwise still be active on an image being handed out.
    painter.end();
    return image;
}

void ChartViewTest::ChangeEverythingWhileThreeViewsDraw(const std::function<ChartDatabasePtr()>& open) {
    const ViewPosition position = view_.GetViewState();
    MapView second(ViewId::kSecond);
    MapView server(ViewId::kServer);
    for (MapView* view : {&second, &server}) {
        view->SetSize({400, 300});
        manager_.AddView(*view, {.position = position});
    }
    for (int round = 0; round < 30; ++round) {
        const ChartDatabasePtr database = open();
        manager_.RemoveBase(database->Name());
        manager_.AddDatabase(database);
        manager_.SetSymbolizationResolution(4000 + round % 3 * 500);
        view_.SetPalette(ColourSchemeOf(round % 3));
        second.SetPresentation(round % 2 ? Presentation::kInt1 : Presentation::kS52);
        second.CentreOnPoint({210, 150});
        server.SetAngle(round * 10);
        server.SetDisplayCategory(static_cast<DisplayCategory>(round % 3));
        // Rounds 0, 4, 8 wait for the main view and rounds 2, 6, 10 for the second; in odd rounds
        // the changes pile up on passes still under way.
        if (round % 2 == 0) Picture(round % 4 ? second : view_);
        view_.GetLights(2);
        server.UpdateChartLegend();
    }
    for (const MapView* view : {&view_, &second, &server}) {
        Picture(*view);
        EXPECT_EQ(view->ShownScene()->databases, manager_.Databases());
        EXPECT_EQ(view->ShownViewport().rotation, view->GetViewState().rotation);
    }
}

std::vector<ObjectClass> ChartViewTest::ClassesAt(GeoPoint position) const {
    // Waiting first makes the objects those of the newest picture.
    Picture();
    std::vector<ObjectClass> classes;
    for (const ChartObject& object : view_.GetObjectsAtPoint(position, 10)) classes.push_back(object.Class());
    return classes;
}

}  // namespace kestrova
