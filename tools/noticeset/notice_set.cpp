/*
 * Makes an exchange set of one cell with its text and picture files. The table of notices goes
 * through ToFeature into NoticeCell, which puts the coverage before them, and WriteBaseCell turns
 * that into bytes. The texts are encoded and the pictures drawn in memory; WriteNoticeSet gathers
 * everything in one map from path to content and hands it to WriteExchangeSet only when all of it
 * is there.
 */
#include "noticeset/notice_set.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "demochart/demo_coast.h"
#include "platform/text.h"
#include "s57writer/s57_writer.h"

namespace kestrova {
namespace {

using enum Attribute;

constexpr ObjectClass kNotInForce{21384};
constexpr ObjectClass kTemporary{21385};
constexpr ObjectClass kPreliminary{21386};
// The table separates cell names by a blank in one notice and a comma in another, adds ".000" to
// one name, and leaves the attribute out of notice 107.
constexpr Attribute kAffectedCells{22284};  // ENCAFF
constexpr int kAgency = 0x5A5A;

/// Where the overlay has data: most of the approaches, not the open sea to the south-east.
const Outline kCoverage = {{-30, -25}, {-30, 25}, {30, 25}, {30, -25}, {-30, -25}};

struct Notice {
    ObjectClass object_class;
    Primitive kind;
    // Notice 102 has such a hole, from (-0.6, 2.4) to (0.2, 3.0). A line or a point has a single
    // part, which is not closed.
    std::vector<Outline> parts;  ///< An area's outline first, then its holes.
    // Files named under TXTDSC, NTXTDS and PICREP must also be entered in kTexts or in the
    // pictures of WriteNoticeSet, spelt the same.
    std::map<Attribute, std::string> attributes;
};

// The first corner is repeated at the end to close the ring, as in kCoverage.
Outline Rectangle(double west, double south, double east, double north) {
    return {{west, south}, {west, north}, {east, north}, {east, south}, {west, south}};
}

// clang-format off
const std::vector<Notice> kNotices = {
    {kTemporary, Primitive::kArea, {Rectangle(-7, -4.2, -3, -1.5)},
     {{OBJNAM, "NM 101(T)/26 Firing range"}, {INFORM, "Firing practice by day"},
      {SORIND, "ZZ,ZZ,ntm,101/26"}, {kAffectedCells, "ZZ3ALDER ZZ4ALDER"},
      {TXTDSC, "ZZT00101.TXT"}, {NTXTDS, "ZZN00101.TXT"}, {PICREP, "ZZP00101.TIF"}}},
    {kPreliminary, Primitive::kArea, {Rectangle(-1.6, 1.9, 1.2, 3.6), Rectangle(-0.6, 2.4, 0.2, 3.0)},
     {{OBJNAM, "NM 102(P)/26 Wreck reported"}, {INFORM, "Wreck reported, position approximate"},
      {SORIND, "ZZ,ZZ,ntm,102/26"}, {kAffectedCells, "ZZ4ALDER,ZZ5ALDER"},
      {TXTDSC, "ZZT00102.TXT,ZZT00103.TXT"}, {PICREP, "ZZP00102.TIF;ZZP00103.TIF"}}},
    {kPreliminary, Primitive::kArea, {Rectangle(-0.4, 2.8, 1.8, 4.4)},
     {{OBJNAM, "NM 103(EP)/26 Buoy moved"}, {INFORM, "Port hand buoy moved 0.2 miles north"},
      {SORIND, "ZZ,ZZ,ntm,103/26"}, {kAffectedCells, "ZZ5ALDER"}, {TXTDSC, "ZZT00104.TXT"}}},
    {kNotInForce, Primitive::kArea, {Rectangle(3, -6.5, 7.5, -3)},
     {{OBJNAM, "NM 104/26 Survey in progress"}, {INFORM, "Survey vessels at work"},
      {SORIND, "ZZ,ZZ,ntm,104/26"}, {kAffectedCells, "ZZ4ALDER"}}},
    {kTemporary, Primitive::kArea, {Rectangle(-4, -14, 4, 2)},
     {{OBJNAM, "NM 105(T)/26 Cable laying"}, {INFORM, "Cable ship at work"}, {kAffectedCells, "ZZ3ALDER"}}},
    {kPreliminary, Primitive::kArea, {Rectangle(-8, 2, -5, 5)},
     {{OBJNAM, "NM 106(P)/26 Dredging"}, {kAffectedCells, "ZZ4ALDER.000"}}},
    {kTemporary, Primitive::kArea, {Rectangle(12, 10, 20, 18)},
     {{OBJNAM, "NM 107(T)/26 Exercise area"}, {INFORM, "Naval exercises"}}},
    {kTemporary, Primitive::kLine, {{{-8, -6}, {-2, -6.5}, {4, -7}}},
     {{OBJNAM, "NM 108(T)/26 Pipeline laying"}, {kAffectedCells, "ZZ4ALDER"}}},
    {kPreliminary, Primitive::kPoint, {{{2.5, -1}}},
     {{OBJNAM, "NM 109(P)/26 Light extinguished"}, {kAffectedCells, "ZZ4ALDER"}}},
    {kNotInForce, Primitive::kArea, {Rectangle(24, -32, 36, -20)},
     {{OBJNAM, "NM 110/26 Outer anchorage"}, {kAffectedCells, "ZZ3ALDER"}}},
};
// clang-format on

/// Notices are written as their office issues them: Windows-1252, lines ending in CR LF.
const std::map<QString, QString> kTexts = {
    {"ZZT00101.TXT",
     "FIRING RANGE\nLive firing takes place by day within 5 miles of 56° 00' N.\n"
     "Vessels are requested to keep clear – a guard boat keeps watch.\n"},
    {"ZZN00101.TXT", "CHAMP DE TIR\nTirs réels de jour.\n"},
    {"ZZT00102.TXT", "WRECK\nA wreck has been reported in Alder Sound.\nDepth over it not known.\n"},
    {"ZZT00103.TXT", "Mariners are advised to navigate with caution.\n"},
    {"ZZT00104.TXT", "BUOY MOVED\nThe port hand buoy has been moved 0.2 miles north.\n"},
};

// Works on a copy, as replace changes the string in place. The texts must hold bare line feeds: a
// CR LF already there would come out as CR CR LF.
QByteArray Windows1252(const QString& text) {
    return ToCp1252(QString(text).replace('\n', "\r\n"));
}

/// A small real TIFF: the sketch that comes with a notice.
QByteArray Picture(QColor colour, int sides) {
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(235, 235, 220));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 4));
    painter.drawRect(8, 8, 144, 104);
    QPolygonF shape;
    for (int i = 0; i < sides; ++i) {
        const double angle = 2 * kPi * i / sides;
        // The corners lie on a circle of radius 36 about the middle of the image, clockwise from
        // the top. Three sides give (80, 24), (111.2, 78) and (48.8, 78).
        shape << QPointF(80 + 36 * std::sin(angle), 60 - 36 * std::cos(angle));
    }
    painter.setBrush(colour);
    painter.drawPolygon(shape);
    // The painter has to let go of the image before it is saved.
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Qt writes TIFF only where its image format plugin is installed; without it save fails, and
    // the empty array tells the caller so.
    return image.save(&buffer, "TIFF") ? buffer.data() : QByteArray();
}

PathDraft ToPath(const Outline& outline) {
    PathDraft path;
    for (const Spot spot : outline) path.points.push_back(ToGeoPoint(spot));
    return path;
}

FeatureDraft ToFeature(const Notice& notice) {
    FeatureDraft feature{notice.object_class, notice.kind, notice.attributes};
    // Keeps the order of the parts, on which the difference between outline and holes rests.
    for (const Outline& part : notice.parts) feature.parts.push_back(ToPath(part));
    return feature;
}

CellDraft NoticeCell() {
    CellDraft cell{.info = {.name = kNoticeCell,
                            .edition = 1,
                            .issue_date = QDate(2026, 2, 1),
                            .scale = 45'000,
                            .usage = UsageBand::kApproach,
                            .agency = kAgency,
                            .comment = "Invented notices. Not for navigation.",
                            .box = GeoRect::At(ToGeoPoint(kCoverage[0]))}};
    // Corners 0 and 2 of kCoverage are its south-west and north-east, so these two span the whole
    // rectangle. The box follows the coverage, not the notices: notice 110 reaches beyond both.
    cell.info.box.Extend(ToGeoPoint(kCoverage[2]));
    // CATCOV 1 marks the area as one where the cell has data.
    cell.features.push_back({ObjectClass::M_COVR, Primitive::kArea, {{CATCOV, "1"}}, {ToPath(kCoverage)}});
    for (const Notice& notice : kNotices) cell.features.push_back(ToFeature(notice));
    return cell;
}

}  // namespace

bool WriteNoticeSet(const QString& root) {
    // Cell, texts and pictures share this folder, which bears the name of the cell.
    const QString folder = QString(kNoticeCell) + '/';
    std::map<QString, QByteArray> files{{folder + kNoticeCell + ".000", WriteBaseCell(NoticeCell())}};
    // A name used twice would replace the earlier content, since the path is the key.
    for (const auto& [name, text] : kTexts) files[folder + name] = Windows1252(text);
    const std::tuple<const char*, QColor, int> pictures[] = {{"ZZP00101.TIF", QColor(200, 30, 30), 3},
                                                             {"ZZP00102.TIF", QColor(30, 150, 30), 4},
                                                             {"ZZP00103.TIF", QColor(30, 150, 30), 6}};
    for (const auto& [name, colour, sides] : pictures) {
        files[folder + name] = Picture(colour, sides);
        // Gives up before WriteExchangeSet is called, so that a picture that cannot be made leaves
        // no partial set.
        if (files[folder + name].isEmpty()) return false;
    }
    return WriteExchangeSet(root, files);
}

}  // namespace kestrova
