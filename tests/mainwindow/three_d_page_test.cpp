/*
 * Sets the fields of the 3D settings page and checks both the settings record behind them and the
 * text they show. The depth and contour fields hold positions that the page turns into depths or
 * intervals, and a signal spy counts the view changes it announces.
 */
#include "mainwindow/pages/three_d_page.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "core/settings/settings.h"

namespace kestrova {
namespace {

class ThreeDPageTest : public testing::Test {
protected:
    ThreeDPageTest() { page.Refresh(); }

    QSpinBox* Field(const char* name) const { return page.findChild<QSpinBox*>(name); }
    QString Shown(const char* name) const { return Field(name)->findChild<QLineEdit*>()->text(); }

    Settings settings;
    ThreeDPage page{settings};
};

TEST_F(ThreeDPageTest, TheDepthLimitsPushEachOtherApart) {
    QSignalSpy changed(&page, &ThreeDPage::ViewSettingChanged);
    Field("ud3DTo")->setValue(3);
    // Five is beyond the lower limit of 3, so that limit moves to the next position, 6. Each
    // position here is worth ten, which gives 50 and 60.
    Field("ud3DFrom")->setValue(5);
    EXPECT_EQ(settings.ThreeDFromDepth, 50);
    EXPECT_EQ(settings.ThreeDToPosition, 6);
    EXPECT_EQ(settings.ThreeDToDepth, 60);
    EXPECT_EQ(Field("ud3DTo")->value(), 6);

    Field("ud3DTo")->setValue(101);
    EXPECT_EQ(settings.ThreeDToDepth, 0) << "the deepest position has no lower limit";
    EXPECT_EQ(Shown("ud3DTo"), "auto");
    // The push works the other way too: the upper limit stood at 5 and has to drop to one below
    // the 2 set here.
    Field("ud3DTo")->setValue(2);
    EXPECT_EQ(settings.ThreeDFromPosition, 1);
    EXPECT_EQ(Shown("ud3DFrom"), "10");
    Field("ud3DTo")->setValue(0);
    EXPECT_EQ(settings.ThreeDFromPosition, 1) << "no lower limit pushes nothing";
    EXPECT_GE(changed.count(), 5);
}

TEST_F(ThreeDPageTest, ContoursTideAndDots) {
    QSignalSpy changed(&page, &ThreeDPage::ViewSettingChanged);
    Field("ud3DCont")->setValue(6);
    EXPECT_EQ(settings.ThreeDContourInterval, 50);
    EXPECT_EQ(Shown("ud3DCont"), "50 m");
    EXPECT_EQ(changed.count(), 1);

    // These two are only kept: the 3D programs do not read them from the record.
    Field("ud3DTide")->setValue(-15);
    EXPECT_EQ(settings.ThreeDTideOffset, -15);
    // The setting counts tenths, so -15 is shown as -1.5.
    EXPECT_EQ(Shown("ud3DTide"), "-1.5");
    page.findChild<QRadioButton*>("rb3DDot20")->click();
    EXPECT_EQ(settings.ThreeDDotSpacing, 20);
    EXPECT_EQ(changed.count(), 1);
}

}  // namespace
}  // namespace kestrova
