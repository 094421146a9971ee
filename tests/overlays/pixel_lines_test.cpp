#include "overlays/drawing/pixel_lines.h"

#include <QPainter>
#include <QTest>
#include <QWidget>

#include "overlays/drawing/lines.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

constexpr QSize kSize(300, 200);

QImage Blank(int ratio) {
    QImage image(kSize * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

/// As the painter draws it, smoothed.
template <typename Draw>
QImage Painted(int ratio, const Draw& draw) {
    QImage image = Blank(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

/// How far two pictures of the same strokes lie apart.
struct Difference {
    double ink_ratio = 0;  ///< The coverage of one over that of the other.
    int largest = 0;       ///< Of the coverage of a pixel, out of 255.
    double strayed = 0;    ///< The share of the inked pixels that differ by more than a quarter.

    friend std::ostream& operator<<(std::ostream& out, const Difference& d) {
        return out << "ink ratio " << d.ink_ratio << ", largest " << d.largest << ", strayed " << d.strayed;
    }
};

Difference Compare(const QImage& ours, const QImage& painters) {
    double ink[2] = {0, 0};
    Difference difference;
    int inked = 0;
    int strayed = 0;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const int a = qAlpha(ours.pixel(x, y));
            const int b = qAlpha(painters.pixel(x, y));
            ink[0] += a;
            ink[1] += b;
            inked += a > 0 || b > 0;
            strayed += std::abs(a - b) > 64;
            difference.largest = std::max(difference.largest, std::abs(a - b));
        }
    }
    difference.ink_ratio = ink[1] > 0 ? ink[0] / ink[1] : ink[0] + 1;
    difference.strayed = inked > 0 ? double(strayed) / inked : 0;
    return difference;
}

/// Of the coverage of a pixel, out of 255.
struct Tolerance {
    int pixel = 0;
    double strayed = 0;
};
constexpr Tolerance kAlongLines{.pixel = 32};
// Where two segments meet, each smooths its own rim.
constexpr Tolerance kAtJoins{.pixel = 140, .strayed = 0.01};

void ExpectAlike(const Difference& difference, const Tolerance& tolerance, const std::string& what) {
    EXPECT_NEAR(difference.ink_ratio, 1, 0.02) << what << ": " << difference;
    EXPECT_LE(difference.largest, tolerance.pixel) << what << ": " << difference;
    EXPECT_LE(difference.strayed, tolerance.strayed) << what << ": " << difference;
}

struct Stroke {
    QPointF start;
    QPointF end;
    double width;
    LineStyle style;
};

// The painter's strokes and ours differ only in how the rims are smoothed.
TEST(PixelLines, DrawLinesAsThePainterDoes) {
    const Stroke strokes[] = {
        {{20, 30.5}, {280, 30.5}, 1, LineStyle::kSolid},
        {{20, 40.3}, {280, 40.3}, 2, LineStyle::kSolid},
        {{150.2, 10}, {150.2, 190}, 3, LineStyle::kDash},
        {{15, 15}, {285, 185}, 2, LineStyle::kDash},
        {{280, 20}, {30, 170}, 1, LineStyle::kSolid},
        {{40, 190}, {90, 12}, 2, LineStyle::kDot},
        {{10.7, 100.2}, {290.1, 131.9}, 4, LineStyle::kDashDot},
        {{200, 180}, {60, 25}, 1.3, LineStyle::kDash},
        {{-5e5, -4e5}, {5e5, 6e5}, 2, LineStyle::kDash},
        {{100, 100}, {104, 103}, 2, LineStyle::kSolid},
    };
    for (const int ratio : {1, 2}) {
        for (const Stroke& stroke : strokes) {
            QImage ours = Blank(ratio);
            PixelLines(ours).DrawLine(stroke.start, stroke.end, Qt::red, stroke.width, stroke.style);
            const QImage painters = Painted(ratio, [&](QPainter& painter) {
                DrawStyledLine(painter, Qt::red, stroke.width, stroke.start, stroke.end, stroke.style);
            });
            std::ostringstream what;
            what << "ratio " << ratio << " from " << stroke.start.x() << "," << stroke.start.y() << " width "
                 << stroke.width << " style " << int(stroke.style);
            ExpectAlike(Compare(ours, painters), kAlongLines, what.str());
        }
    }
}

TEST(PixelLines, DrawPolylinesWithRoundJoins) {
    const QPolygonF tracks[] = {
        {{20, 20}, {120, 40}, {130, 150}, {280, 160}},
        {{20, 180}, {60, 30}, {100, 180}, {140, 30}, {180, 180}},  // Sharp turns.
        {{10, 100}, {50, 100}, {90, 100}, {130, 100.5}},           // Almost straight on.
    };
    for (const QPolygonF& track : tracks) {
        for (const double width : {1.0, 2.0, 3.0}) {
            QImage ours = Blank(1);
            PixelLines(ours).DrawPolyline(track, Qt::blue, width);
            const QImage painters =
                Painted(1, [&](QPainter& painter) { DrawPolyline(painter, StyledPen(Qt::blue, width), track); });
            ExpectAlike(Compare(ours, painters), kAtJoins, "width " + std::to_string(width));
        }
    }
}

TEST(PixelLines, KeepToTheClipAndTheOrigin) {
    QImage ours = Blank(2);
    // The picture shows the logical area from (100, 50), and only its left half may be drawn on.
    PixelLines lines(ours, {-200, -100}, 2, QRect(0, 0, 300, 400));
    lines.DrawLine({90, 100}, {450, 100}, Qt::red, 2);
    QImage expected = Blank(2);
    {
        QPainter painter(&expected);
        painter.fillRect(QRectF(0, 49, 150, 2), Qt::red);
    }
    EXPECT_EQ(ours, expected);
}

TEST(PixelLines, BlendOverWhatIsThere) {
    QImage ours(kSize, QImage::Format_RGB32);
    ours.fill(Qt::white);
    QImage painters = ours;
    PixelLines(ours).DrawLine({10, 20}, {290, 170}, QColor(0, 0, 255, 128), 3, LineStyle::kDash);
    {
        QPainter painter(&painters);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawStyledLine(painter, QColor(0, 0, 255, 128), 3, {10, 20}, {290, 170}, LineStyle::kDash);
    }
    int largest = 0;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            EXPECT_EQ(qAlpha(ours.pixel(x, y)), 255);
            largest = std::max(largest, std::abs(qRed(ours.pixel(x, y)) - qRed(painters.pixel(x, y))));
        }
    }
    EXPECT_LE(largest, kAlongLines.pixel / 2);
}

// A window with panels over it is clipped to the rectangles around them: each gets the pixels of the whole stroke.
TEST(PixelLines, DrawInEachPartOfAClipAsInTheWhole) {
    const auto draw = [](PixelLines lines) {
        lines.DrawLine({10, 20}, {290, 170}, Qt::blue, 2, LineStyle::kDash);
        lines.DrawLine({280, 10}, {30, 190}, Qt::red, 1);
        lines.DrawLine({5, 100.3}, {295, 100.3}, Qt::green, 3);
        lines.DrawPolyline(QPolygonF({{20, 180}, {150, 30}, {160, 175}, {290, 40}}), Qt::black, 2.5);
    };
    QImage whole = Blank(1);
    draw(PixelLines(whole));
    QImage parts = Blank(1);
    const QRegion clip = QRegion(0, 0, 300, 60) + QRegion(0, 60, 90, 80) + QRegion(200, 60, 100, 140);
    draw(PixelLines(parts, {}, 1, clip));
    QImage expected = Blank(1);
    {
        QPainter painter(&expected);
        painter.setClipRegion(clip);
        painter.drawImage(0, 0, whole);
    }
    // Each part works from the ends of the line that it sees, so a pixel may round to one level more or less.
    int largest = 0;
    for (int y = 0; y < parts.height(); ++y) {
        for (int x = 0; x < parts.width(); ++x) {
            const QRgb a = parts.pixel(x, y), b = expected.pixel(x, y);
            for (const int shift : {0, 8, 16, 24})
                largest = std::max(largest, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
        }
    }
    EXPECT_LE(largest, 2);
}

/// Tells whether its strokes could be written straight into the window's pixels.
class Watched : public QWidget {
public:
    bool quick = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        quick = PixelLinesOf(painter).has_value();
    }
};

// The window is repainted around the panel, in four rectangles.
TEST(PixelLines, DrawOnAWindowUnderAPanel) {
    QWidget window;
    window.resize(300, 250);
    auto* chart = new Watched;
    chart->setParent(&window);
    chart->setGeometry(0, 0, 300, 250);
    auto* panel = new QWidget(chart);
    panel->setAutoFillBackground(true);
    panel->setGeometry(100, 80, 60, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    chart->quick = false;
    chart->repaint();
    EXPECT_TRUE(chart->quick);
}

/// Draws its strokes as a chart window does, through a painter of the window.
class Strokes : public QWidget {
public:
    explicit Strokes(bool quick) : quick_(quick) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(5, -3);  // as a dragged chart is
        const auto draw = quick_ ? DrawQuickLine : DrawStyledLine;
        draw(painter, Qt::blue, 2, {10, 10}, {190, 130}, LineStyle::kDash);
        draw(painter, Qt::red, 1, {180, 20}, {40, 140}, LineStyle::kSolid);
    }

private:
    bool quick_;
};

TEST(PixelLines, DrawOnAWindowWhereverItLiesAndOnlyWhereItIsRepainted) {
    QWidget window;
    window.resize(300, 250);
    auto* quick = new Strokes(true);
    auto* painters = new Strokes(false);
    for (QWidget* strokes : {static_cast<QWidget*>(quick), static_cast<QWidget*>(painters)}) {
        strokes->setParent(&window);
        strokes->setGeometry(30, 40, 200, 150);
    }
    const QImage ours = quick->grab().toImage();
    const QImage theirs = painters->grab().toImage();
    int largest = 0;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            largest = std::max(largest, std::abs(qRed(ours.pixel(x, y)) - qRed(theirs.pixel(x, y))));
            largest = std::max(largest, std::abs(qBlue(ours.pixel(x, y)) - qBlue(theirs.pixel(x, y))));
        }
    }
    EXPECT_LE(largest, kAlongLines.pixel);
    EXPECT_LT(qRed(ours.pixel(19, 10)), 128);  // In the first dash, translated as the painter was.

    const QRect part(60, 30, 50, 40);
    EXPECT_EQ(quick->grab(part).toImage(), ours.copy(part));
}

}  // namespace
}  // namespace kestrova
