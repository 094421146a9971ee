/*
 * Draws an invented coast at three scales and writes it as an exchange set of S-57 cells, with a
 * separate piracy cell. WriteDemoChart calls DrawSheet for each entry of kSheets, and DrawSheet
 * passes one Sheet through the Add functions, which fill it, before it is encoded. The sheets
 * share one system of coordinates, so an object has the same position on each, and the usage band
 * decides how much detail is added. Carry takes no position: it puts equipment on the object added
 * just before, so the order of these calls matters.
 */
#include "demochart/demo_chart.h"

#include <ogr_geometry.h>

#include "demochart/piracy_cell.h"
#include "demochart/survey.h"
#include "demochart/tidal_stations.h"
#include "s57writer/s57_writer.h"

namespace kestrova {
namespace {

using enum Attribute;
using enum ObjectClass;

// From small to large scale, each sheet within the limits of the one before. The two corners are
// the south-west and the north-east one, x before y.
constexpr SheetLimits kSheets[] = {{"ZZ3ALDER", UsageBand::kCoastal, 220'000, {-56, -50}, {56, 50}},
                                   {"ZZ4ALDER", UsageBand::kApproach, 45'000, {-9, -7.5}, {9, 6.5}},
                                   {"ZZ5ALDER", UsageBand::kHarbour, 15'000, {-2.2, 1.6}, {2.2, 4.9}}};
// The cells refer to the notice by this name in TXTDSC, and WriteDemoChart stores it under the
// same name beside each cell.
constexpr const char* kNoticeFile = "ZZALDER.TXT";
constexpr const char* kNotice =
    "NOT FOR NAVIGATION\r\nThis coast is invented. It serves to demonstrate and to test.\r\n";

// Values of COLOUR.
constexpr const char* kWhite = "1";
constexpr const char* kRed = "3";
constexpr const char* kGreen = "4";
constexpr const char* kYellow = "6";

// Values of LITCHR.
constexpr const char* kFlashing = "2";
constexpr const char* kQuick = "4";
constexpr const char* kIsophase = "7";
constexpr const char* kOcculting = "8";

// Adds colour, character, group and period to the attributes that only some lights have, such as
// height, range or sectors. Group "(2)" with period "10" is two flashes every 10 seconds.
Attributes Light(const char* colour, const char* character, const char* group, const char* period,
                 Attributes more = {}) {
    more.insert({{COLOUR, colour}, {LITCHR, character}, {SIGGRP, group}, {SIGPER, period}});
    return more;
}

void AddLimitsAndNames(Sheet& sheet) {
    sheet.Add(M_COVR, sheet.Frame(), {{CATCOV, "1"}});
    // The coastal sheet declares a poorer quality of survey than the two larger scales.
    sheet.Add(M_QUAL, sheet.Frame(), {{CATZOC, sheet.IsAtLeast(UsageBand::kApproach) ? "2" : "3"}});
    sheet.Add(M_NSYS, sheet.Frame(), {{MARSYS, "1"}});
    sheet.Add(M_NPUB, sheet.Frame(), {{INFORM, "Not for navigation"}, {TXTDSC, kNoticeFile}});

    const std::tuple<ObjectClass, Spot, const char*> names[] = {
        {SEAARE, {-2.2, -2.9}, "DEMO CHART - NOT FOR NAVIGATION"},
        {SEAARE, {0, -13}, "DEMO CHART - NOT FOR NAVIGATION"},
        {SEAARE, {-1.2, 1.3}, "Alder Sound"},
        {SEAARE, {1.5, 0.2}, "Middle Ground"},
        {SEAARE, {2.7, -3.1}, "Herring Bank"},
        {SEAARE, {6, -17}, "Outer Bank"},
        {LNDRGN, {-1.8, -0.9}, "Gannet Island"},
        {LNDRGN, {4.6, -1.8}, "Seal Island"},
        {LNDRGN, {-17, -12}, "Great Fulmar"},
        {LNDRGN, {-3.1, 1.1}, "West Head"},
        {LNDRGN, {3.4, 1.1}, "Tern Point"}};
    // The names go to every sheet without a test against its limits. Outer Bank at y -17, for one,
    // lies outside the approach sheet, which ends at -7.5, so what becomes of it is up to the
    // sheet.
    for (const auto& [object_class, spot, name] : names) sheet.Add(object_class, spot, {{OBJNAM, name}});
}

/// Returns what the quay and the basin cover.
Shape AddPort(Sheet& sheet) {
    // The built-up area is on all sheets; the quay, the basin and the rest of the port start with
    // the approach sheet.
    sheet.Add(
        BUAARE,
        OnLand(sheet, PolygonShape({{-1.7, 3.1}, {-1.5, 4.1}, {-0.5, 4.5}, {0.3, 4.4}, {0.2, 3.76}, {-0.9, 3.76}})),
        {{OBJNAM, "Port Alder"}});
    // An empty polygon, not null: the coastal sheet has no quay or basin, and the caller passes
    // the result on to the survey unchecked.
    if (!sheet.IsAtLeast(UsageBand::kApproach)) return std::make_shared<OGRPolygon>();

    // The line of the quay wall from west to east. It drops from 3.55 to 3.36 twice, which makes
    // two piers 0.08 wide with berths on either side.
    const Outline berths = {{-0.85, 3.3},  {-0.85, 3.55}, {-0.58, 3.55}, {-0.58, 3.36}, {-0.5, 3.36}, {-0.5, 3.55},
                            {-0.26, 3.55}, {-0.26, 3.36}, {-0.18, 3.36}, {-0.18, 3.55}, {0.2, 3.55}};
    // Quay and basin are closed behind the same points, so land and dredged water meet exactly,
    // with no gap or overlap. A change to the berths moves both.
    const auto behind_berths = [&](const Outline& rest) {
        Outline outline = berths;
        outline.insert(outline.end(), rest.begin(), rest.end());
        return PolygonShape(outline);
    };
    // Goes on from the east end of the berths, round to the north and back west.
    const Shape quay = behind_berths({{0.2, 3.9}, {-1.3, 3.9}, {-1.3, 3.3}});
    // Goes on from the same end, but round to the south.
    const Shape basin = behind_berths({{0.2, 3.15}, {-0.85, 3.15}});
    sheet.Add(LNDARE, quay);
    sheet.Add(DRGARE, basin, {{DRVAL1, "12.5"}});
    sheet.Add(SLCONS, LineShape(berths), {{CATSLC, "6"}, {WATLEV, "2"}});
    // This wall and the next start at the ends of the berths, so the shoreline stays joined when
    // those points move.
    sheet.Add(SLCONS, LineShape({{-1.3, 3.3}, berths.front()}), {{CATSLC, "10"}, {WATLEV, "2"}});
    sheet.Add(SLCONS, LineShape({berths.back(), {0.2, 3.8}}), {{CATSLC, "10"}, {WATLEV, "2"}});
    sheet.Add(SLCONS, CorridorShape({{-1.42, 2.45}, {-1.0, 2.5}, {-0.75, 2.62}}, 0.012),
              {{CATSLC, "1"}, {WATLEV, "2"}});
    sheet.Add(BCNLAT, Spot{-0.75, 2.62}, {{BCNSHP, "3"}, {CATLAM, "1"}, {COLOUR, kRed}, {OBJNAM, "Mole Head"}});
    sheet.Carry(LIGHTS, Light(kRed, kOcculting, "(1)", "4", {{HEIGHT, "9"}, {VALNMR, "4"}}));
    sheet.Add(BRIDGE, CorridorShape({{0.28, 4.1}, {0.7, 4.06}}, 0.01),
              {{CATBRG, "1"}, {VERCLR, "14"}, {OBJNAM, "Alder Bridge"}});
    sheet.Add(CBLOHD, LineShape({{0.4, 4.68}, {0.85, 4.5}}), {{VERCLR, "22"}});
    sheet.Add(LNDMRK, Spot{-0.7, 4.15}, {{CATLMK, "20"}, {FUNCTN, "20"}, {CONVIS, "1"}});
    sheet.Add(LNDMRK, Spot{-1.45, 3.55}, {{CATLMK, "3"}, {CONVIS, "1"}});
    sheet.Add(LNDMRK, Spot{1.7, 3.1}, {{CATLMK, "7"}, {CONVIS, "1"}, {HEIGHT, "120"}});

    if (sheet.IsAtLeast(UsageBand::kHarbour)) {
        for (int berth = 0; berth < 3; ++berth) {
            // x is -0.8, -0.47 and -0.14 in turn. The berth number, 0.09 further east, falls at
            // -0.71, -0.38 and -0.05, once in each of the three bays of the quay wall; at y 3.52
            // it is in the basin, and the crane at 3.58 is on the quay.
            const double x = -0.8 + 0.33 * berth;
            sheet.Add(BERTHS, Spot{x + 0.09, 3.52}, {{OBJNAM, std::to_string(berth + 1)}});
            sheet.Add(CRANES, Spot{x + 0.09, 3.58});
            sheet.Add(BUISGL, PolygonShape({{x, 3.63}, {x, 3.69}, {x + 0.22, 3.69}, {x + 0.22, 3.63}}));
        }
        for (const double y : {3.42, 3.5, 3.58}) sheet.Add(SILTNK, Spot{-1.05, y}, {{CATSIL, "2"}});
    }
    // Union creates a new geometry that the caller owns, and the Shape takes it over. The two
    // parts are only read.
    return Shape(quay->Union(basin.get()));
}

void AddLighthouses(Sheet& sheet) {
    const auto tower = [&](Spot spot, const char* name) {
        sheet.Add(LNDMRK, spot, {{CATLMK, "17"}, {FUNCTN, "33"}, {CONVIS, "1"}, {OBJNAM, name}});
    };
    // The light and the fog signal that follow belong to this tower, so nothing may be added in
    // between.
    tower({2.1, -0.95}, "Skarv");
    sheet.Carry(LIGHTS, Light(kWhite, kFlashing, "(2)", "10", {{HEIGHT, "38"}, {VALNMR, "18"}}));
    sheet.Carry(FOGSIG, {{CATFOG, "10"}});
    tower({-17, -12.4}, "Great Fulmar");
    sheet.Carry(LIGHTS, Light(kWhite, kFlashing, "(1)", "15", {{HEIGHT, "61"}, {VALNMR, "24"}}));

    // The white sector leads up the outer fairway.
    tower({1.05, 3.9}, "Alder Ness");
    // Each sector begins where the last one ends, so no bearing between 355 and 40 is dark or has
    // two colours. The green one runs through north and is 12 degrees wide.
    const std::tuple<const char*, const char*, const char*> sectors[] = {
        {kGreen, "355", "7"}, {kWhite, "7", "12"}, {kRed, "12", "40"}};
    for (const auto& [colour, from, to] : sectors) {
        sheet.Carry(LIGHTS, Light(colour, kIsophase, "(1)", "4",
                                  {{SECTR1, from}, {SECTR2, to}, {HEIGHT, "24"}, {VALNMR, "9"}}));
    }
}

void AddFairway(Sheet& sheet) {
    constexpr double kHalfWidth = 0.24;
    sheet.Add(FAIRWY, CorridorShape(kFairway, kHalfWidth));
    sheet.Add(BOYSAW, Spot{0.3, -3.9}, {{BOYSHP, "3"}, {COLOUR, "3,1"}, {COLPAT, "2"}, {OBJNAM, "Alder"}});
    sheet.Carry(TOPMAR, {{TOPSHP, "3"}, {COLOUR, kRed}});
    sheet.Carry(LIGHTS, Light(kWhite, kIsophase, "(1)", "6"));
    sheet.Carry(RTPBCN, {{CATRTB, "2"}, {SIGGRP, "(A)"}});

    // Counted up before use, green first: the gates get 1 and 2, 3 and 4, up to 11 and 12, so
    // green is odd and red is even.
    int number = 0;
    for (const Spot gate :
         {Spot{0.255, -2.4}, kFairway[1], Spot{0.35, -0.3}, kFairway[2], kFairway[3], Spot{-0.1, 2.7}}) {
        // The buoys stand 0.02 outside the edge of the fairway, offset along x only. For the gate
        // at x 0.255 green is at 0.515 and red at -0.005. Red in the west is to port for a ship
        // heading north, which fits the buoyage system declared in MARSYS; the two must change
        // together.
        sheet.Add(BOYLAT, Spot{gate.x + kHalfWidth + 0.02, gate.y},
                  {{BOYSHP, "1"}, {CATLAM, "2"}, {COLOUR, kGreen}, {OBJNAM, std::to_string(++number)}});
        sheet.Carry(LIGHTS, Light(kGreen, kFlashing, "(1)", "3"));
        sheet.Add(BOYLAT, Spot{gate.x - kHalfWidth - 0.02, gate.y},
                  {{BOYSHP, "2"}, {CATLAM, "1"}, {COLOUR, kRed}, {OBJNAM, std::to_string(++number)}});
        sheet.Carry(LIGHTS, Light(kRed, kFlashing, "(1)", "3"));
    }
    sheet.Add(PILBOP, Spot{1.0, -3.6}, {{CATPIL, "1"}});
}

// The soundings differ, so the safety depth decides which objects count as shallow: at 5 the wreck
// of 4.6 does and the obstruction of 7.2 does not, at 10 both do.
void AddDangers(Sheet& sheet) {
    sheet.Add(WRECKS, Spot{1.3, -1.9}, {{CATWRK, "2"}, {VALSOU, "4.6"}, {WATLEV, "3"}, {OBJNAM, "Margaret Rose"}});
    // Marks the wreck above, a little to its south-west, and has to move with it.
    sheet.Add(BOYISD, Spot{1.2, -2.02}, {{BOYSHP, "4"}, {COLOUR, "2,3,2"}, {COLPAT, "1"}});
    sheet.Carry(TOPMAR, {{TOPSHP, "4"}, {COLOUR, "2"}});
    sheet.Carry(LIGHTS, Light(kWhite, kFlashing, "(2)", "5"));
    sheet.Add(WRECKS, Spot{-5.5, -3.6}, {{CATWRK, "1"}, {VALSOU, "27"}, {WATLEV, "3"}});
    sheet.Add(UWTROC, Spot{1.3, 0.6}, {{WATLEV, "4"}});
    sheet.Add(UWTROC, Spot{-2.5, -1.35}, {{WATLEV, "5"}, {VALSOU, "0"}});
    sheet.Add(UWTROC, Spot{3.4, -0.5}, {{WATLEV, "3"}, {VALSOU, "2.4"}});
    sheet.Add(OBSTRN, Spot{0.55, 2.45}, {{WATLEV, "3"}, {VALSOU, "7.2"}});
    // A south cardinal buoy, so it stands south of Herring Bank, which AddLimitsAndNames places at
    // (2.7, -3.1). Its topmark, colours and six quick flashes all belong to that quadrant.
    sheet.Add(BOYCAR, Spot{2.6, -3.5}, {{BOYSHP, "4"}, {CATCAM, "3"}, {COLOUR, "6,2"}, {COLPAT, "1"}});
    sheet.Carry(TOPMAR, {{TOPSHP, "14"}, {COLOUR, "2"}});
    sheet.Carry(LIGHTS, Light(kWhite, kQuick, "(6)", "15"));
    sheet.Add(BOYCAR, Spot{-0.45, 0.75}, {{BOYSHP, "4"}, {CATCAM, "2"}, {COLOUR, "2,6,2"}, {COLPAT, "1"}});
    sheet.Carry(TOPMAR, {{TOPSHP, "11"}, {COLOUR, "2"}});
    sheet.Carry(LIGHTS, Light(kWhite, kQuick, "(3)", "10"));
}

void AddAreas(Sheet& sheet) {
    sheet.Add(ACHARE, PolygonShape({{-1.75, -0.05}, {-1.75, 0.45}, {-1.2, 0.3}, {-0.5, 0.05}, {-0.5, -0.35}}),
              {{OBJNAM, "A"}});
    sheet.Add(RESARE, PolygonShape({{3.5, -2.6}, {3.5, -1.0}, {5.8, -1.0}, {5.8, -2.6}}),
              {{CATREA, "7"}, {RESTRN, "7"}, {OBJNAM, "Seal sanctuary"}});
    // Stands on the south-west corner of the sanctuary above.
    sheet.Add(BOYSPP, Spot{3.5, -2.6}, {{BOYSHP, "4"}, {COLOUR, kYellow}});
    sheet.Carry(TOPMAR, {{TOPSHP, "7"}, {COLOUR, kYellow}});
    sheet.Add(CBLSUB, LineShape({{-2.8, 0.6}, {-2.6, -0.1}, {-2.1, -0.7}}), {{CATCBL, "1"}});
    // Only the first pair needs its type written out; the braces after it take the same type.
    for (const auto& [spot, nature] : {std::pair{Spot{-1.0, -0.15}, "1"}, {{1.4, -3.0}, "4"}, {{0.5, 2.9}, "1"}}) {
        sheet.Add(SBDARE, spot, {{NATSUR, nature}});
    }
}

void AddTrafficScheme(Sheet& sheet) {
    constexpr double kWestEnd = -11;
    constexpr double kPartLength = 4;
    const auto band = [](double west, double east, double south, double north) {
        return PolygonShape({{west, south}, {west, north}, {east, north}, {east, south}});
    };
    // Lays the same scheme twice, mirrored about x = 0. For side 1 outer is -11 and inner -11 + 8
    // = -3; for side -1 they are 11 and 3. In the east band therefore gets its west and east
    // swapped, which only reverses the direction of the ring.
    for (const double side : {-1.0, 1.0}) {
        const double outer = side * kWestEnd;
        const double inner = outer + 2 * side * kPartLength;
        // Two parts of length 4 on each side, from -11 to -7 and from -7 to -3 in the west.
        for (const double from : {outer, outer + side * kPartLength}) {
            // The northern lane leads west and the southern one east, so traffic keeps to the
            // right of the zone between them.
            sheet.Add(TSSLPT, band(from, from + side * kPartLength, -5.5, -4.6), {{ORIENT, "270"}});
            sheet.Add(TSSLPT, band(from, from + side * kPartLength, -6.8, -5.9), {{ORIENT, "90"}});
        }
        sheet.Add(TSEZNE, band(outer, inner, -5.9, -5.5));
        for (const double y : {-4.6, -6.8}) sheet.Add(TSSBND, LineShape({{outer, y}, {inner, y}}));
    }
    // Fills the space between the inner ends at -3 and 3, over the full width of both lanes.
    sheet.Add(PRCARE, band(-3, 3, -6.8, -4.6));
}

QByteArray DrawSheet(const SheetLimits& limits) {
    Sheet sheet(limits);
    AddLimitsAndNames(sheet);
    // AddPort runs first, as the survey is given the area that the quay and the basin cover.
    AddSurvey(sheet, AddPort(sheet));
    AddLighthouses(sheet);
    AddTrafficScheme(sheet);
    if (sheet.IsAtLeast(UsageBand::kApproach)) {
        AddFairway(sheet);
        AddDangers(sheet);
        AddAreas(sheet);
    }
    // Once, in the approach sheet, which covers both stations.
    if (sheet.Limits().usage == UsageBand::kApproach) AddTidalStations(sheet);
    return WriteBaseCell(sheet.Draft());
}

}  // namespace

// Collects the files in memory, keyed by their path below the root, such as ZZ3ALDER/ZZ3ALDER.000,
// and writes them in a single call whose success it returns.
bool WriteDemoChart(const QString& root) {
    std::map<QString, QByteArray> files;
    for (const SheetLimits& limits : kSheets) {
        const QString name = limits.name;
        files[name + '/' + name + ".000"] = DrawSheet(limits);
        files[name + '/' + kNoticeFile] = kNotice;
    }
    const QString piracy = kPiracyCellName;
    // Drawn for the current day, so the content of this cell can differ from one day to the next.
    files[piracy + '/' + piracy + ".000"] = DrawPiracyCell(QDate::currentDate());
    return WriteExchangeSet(root, files);
}

}  // namespace kestrova
