/*
 * Drives the connection page through its widgets and then reads the configuration back from disk,
 * so the checks cover what was written and not what the window holds. The second test starts from
 * a proxy code without a button and expects a label in place of the edit panel, with Save off.
 */
#include "download_pages_fixture.h"

namespace kestrova {
namespace {

TEST_F(DownloadPagesTest, TheConnectionPageEditsWhatItSupportsAndKeepsTheRest) {
    Start(true);
    Find<QPushButton>("WDSbtnConfig")->click();
    EXPECT_EQ(Page()->objectName(), "TabDataConfig");
    EXPECT_FALSE(Find<QWidget>("WDCpnlCommon")->isHidden());
    EXPECT_TRUE(Find<QRadioButton>("WDCrgpProtocol0")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("WDCrgpHost1")->isHidden());  // one region from this kit level on
    // Neither this text nor the port's "x" is a number, yet saving raises no message and the file
    // holds 30 and 3128.
    Find<QLineEdit>("WDCledTimeout")->setText("abc");
    Find<QRadioButton>("WDCrgpProxyType2")->click();
    Find<QLineEdit>("WDCledProxyServer")->setText("127.0.0.1");
    Find<QLineEdit>("WDCledProxyPort")->setText("x");
    Find<QCheckBox>("WDCchbProxyManual")->click();
    Find<QLineEdit>("WDCledProxyUser")->setText("mate");
    Find<QLineEdit>("WDCledProxyPassword")->setText("se\"cret");
    Find<QPushButton>("WDCbtnSave")->click();
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    EXPECT_EQ(Page()->objectName(), "TabDataSetupReq");

    WeatherDLConfig saved;
    ASSERT_TRUE(saved.LoadFromFile(folder_.Path("Weather/DCAM/configuration.xml")));
    EXPECT_EQ(saved.Timeout, 30);
    // The button's index is not the stored code: button 2 saves 3.
    EXPECT_EQ(saved.HTTPProxyType, 3);
    EXPECT_EQ(saved.HTTPProxyServer, "127.0.0.1");
    EXPECT_EQ(saved.HTTPProxyPort, 3128);
    std::string text;
    ASSERT_TRUE(saved.SaveToXml(text));
    // The page has no field for this group, so it must come through load, edit and save unchanged.
    EXPECT_NE(text.find("<group ID=\"Unknown\" caption=\"kept\" filter=\"7\">\r\n<field ID=\"Other\" caption=\"c\" "
                        "mask=\"##\" value=\"x\"/>"),
              std::string::npos);
    ASSERT_FALSE(link_->configurations.empty());
}

TEST_F(DownloadPagesTest, AProxyCodeTheWindowDoesNotOfferMakesThePageUnsupported) {
    Start(true, kProtocolEmail, "2");
    pages_->WDSbtnConfigClick();
    EXPECT_TRUE(Find<QWidget>("WDCpnlCommon")->isHidden());
    EXPECT_FALSE(Find<QLabel>("WDClblEditManually")->isHidden());
    EXPECT_FALSE(Find<QPushButton>("WDCbtnSave")->isEnabled());
}

}  // namespace
}  // namespace kestrova
