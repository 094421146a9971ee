/*
 * Checks that a panel is dragged by means of an outline and that a skin image decides its shape.
 * The panel stands on a shown surface at a fixed size and place, so that outline and mask can be
 * compared with exact numbers.
 */
#include "widgets/windows/skinned_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "core/skins/skin_pack.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

// Members are built in the order surface, host, panel and destroyed in reverse, so the panel never
// outlives the host it was given.
struct SkinnedPanelTest : testing::Test {
    SkinnedPanelTest() {
        surface.resize(800, 600);
        surface.show();
        panel.setLayout(new QVBoxLayout);
        panel.layout()->addWidget(new QLabel("Heading"));
        panel.setFixedSize(100, 200);
        panel.show();
        panel.move(300, 200);
    }
    QWidget surface;
    PlainHost host{&surface};
    SkinnedPanel panel{host, "APForm"};
};

TEST_F(SkinnedPanelTest, ItIsDraggedByItsBackgroundAndLeavesNoOutline) {
    const QPoint start = panel.pos();
    QTest::mousePress(&panel, Qt::LeftButton, {}, {50, 150});
    // Built by hand to state that the left button is held during the move. The pointer goes from
    // (50, 150) to (80, 130), a shift of (30, -20).
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 130), panel.mapToGlobal(QPointF(80, 130)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&panel, &move);
    EXPECT_EQ(panel.pos(), start);  // Only the outline moves meanwhile.
    QWidget* outline = nullptr;
    // The outline is a direct child of the surface, beside the panel, and can only be found this
    // way while it is visible.
    for (QWidget* child : surface.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != &panel && child->isVisible()) outline = child;
    }
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->geometry(), QRect(start + QPoint(30, -20), panel.size()));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, {80, 130});
    EXPECT_EQ(panel.pos(), start + QPoint(30, -20));
    EXPECT_FALSE(outline->isVisible());
}

TEST_F(SkinnedPanelTest, ASkinGivesItsOutlineAndNoneLeavesItRectangular) {
    EXPECT_FALSE(panel.IsShaped());
    EXPECT_TRUE(panel.mask().isEmpty());
    PanelSkin skin;
    skin.outline = QImage(10, 20, QImage::Format_RGB32);
    skin.outline.fill(Qt::white);
    // Black pixels make up the shape and white ones are cut away. The image is enlarged tenfold to
    // 100 by 200, so column 5 covers x from 50 to 59.
    for (int y = 0; y < 20; ++y) skin.outline.setPixelColor(5, y, Qt::black);  // A stripe down the middle.
    skin.day = skin.night = skin.outline;
    panel.SetSkin(skin);
    EXPECT_TRUE(panel.IsShaped());
    EXPECT_EQ(panel.mask().boundingRect(), QRect(50, 0, 10, 200));  // Stretched to the panel.

    // A pack that cannot be found gives an empty skin.
    EXPECT_TRUE(PanelSkin::FromPack("/nonexistent/osv2.dat", "skin3C").IsEmpty());
}

}  // namespace
}  // namespace kestrova
