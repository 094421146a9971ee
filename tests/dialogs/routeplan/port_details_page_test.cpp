/*
 * Fills one page twice, first with a full record and then with a sparse one, and reads the labels
 * back by object name. The second filling shows that nothing of the first port stays behind.
 */
#include "dialogs/routeplan/port_details_page.h"

#include <QGroupBox>
#include <QLabel>

#include "support/test_support.h"

namespace kestrova {
namespace {

QString TextOf(const QWidget& page, const char* name) {
    return page.findChild<QLabel*>(name)->text();
}

TEST(PortDetailsPage, ShowsThePortsDepthSizeAndFacilities) {
    PortDetailsPage page;
    page.ShowPortDetails({.name = "PORT ALDER",
                          .country = "Demo",
                          .max_depth = 12.5,
                          .size_class = 4,
                          .web = "alder.example",
                          .assist_tugs = true});
    EXPECT_EQ(page.findChild<QGroupBox*>("GroupBoxInfo")->title(), "Details for PORT ALDER");
    EXPECT_EQ(TextOf(page, "LabelCountryValue"), "Demo");
    EXPECT_EQ(TextOf(page, "LabelDepthValue"), "12.5 m") << "a unit, not the end of a sentence";
    EXPECT_EQ(TextOf(page, "LabelSizeValue"), "Medium");
    EXPECT_EQ(TextOf(page, "LabelWebValue"), "alder.example");
    // The page itself is not shown, so isVisible() would be false for both labels; isVisibleTo()
    // tells whether a label is hidden on its own account.
    EXPECT_FALSE(page.findChild<QLabel*>("LabelFacility1")->isVisibleTo(&page));
    EXPECT_TRUE(page.findChild<QLabel*>("LabelFacility5")->isVisibleTo(&page));

    // The depth and the size have to clear the "12.5 m" and "Medium" left from above.
    page.ShowPortDetails({.name = "NANWALEK", .size_class = 3});
    EXPECT_EQ(TextOf(page, "LabelDepthValue"), "") << "no depth given";
    EXPECT_EQ(TextOf(page, "LabelSizeValue"), "") << "no such size class";
}

}  // namespace
}  // namespace kestrova
