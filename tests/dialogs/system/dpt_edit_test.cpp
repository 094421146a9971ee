/*
 * Opens the depth editor beside a click on a shown surface, works its controls by object name with
 * simulated mouse and keys, and gathers each figure handed to the callback in one list. That list
 * is never cleared, so a test can open the editor several times and compare all the answers in
 * order.
 */
#include "dialogs/system/dpt_edit.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "support/test_support.h"
#include "widgets/controls/number_field.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

struct DepthEditor : testing::Test {
    DepthEditor() {
        surface.resize(1280, 1024);
        surface.show();
    }
    void Open(int metres, QPoint click = {300, 200}) {
        editor.Edit(metres, click, [this](int figure) { returned.push_back(figure); });
    }
    NumberField* Figure() const { return editor.findChild<NumberField*>("csDpt"); }
    void Press(const char* button) const { QTest::mouseClick(editor.findChild<QPushButton*>(button), Qt::LeftButton); }

    QWidget surface;
    PlainHost host{&surface};
    TDptEdit editor{host};
    std::vector<int> returned;
};

TEST_F(DepthEditor, OkReturnsTheFigureAndDelReturnsZero) {
    Open(12);
    EXPECT_EQ(Figure()->value(), 12);
    EXPECT_EQ(Figure()->maximum(), 999);
    // The default click is (300, 200), so the window stands 2 pixels to the right of it and 29
    // below.
    EXPECT_EQ(editor.pos(), QPoint(302, 229)) << "beside the click, the depth left in sight";
    Figure()->setValue(13);
    Press("btnOK");
    EXPECT_TRUE(editor.isHidden());

    Open(40);
    Figure()->selectAll();
    QTest::keyClicks(Figure(), "7");
    QTest::keyClick(Figure(), Qt::Key_Return);
    EXPECT_TRUE(editor.isHidden()) << "Enter is OK";

    Open(40);
    Press("btnDel");
    EXPECT_EQ(returned, (std::vector<int>{13, 7, 0}));
}

TEST_F(DepthEditor, NearTheEdgesOfTheChartItStaysInside) {
    // This click is the surface's last pixel, where the usual offset would carry the window
    // outside, so its far edges must meet the chart's instead.
    Open(12, {1279, 1023});
    const QRect area = host.ChartArea();
    EXPECT_TRUE(area.contains(editor.geometry())) << editor.geometry().x() << "," << editor.geometry().y();
    EXPECT_EQ(editor.geometry().right(), area.right());
    EXPECT_EQ(editor.geometry().bottom(), area.bottom());
}

}  // namespace
}  // namespace kestrova
