/*
 * Drives the chain panel with a real converter and settings and checks what reaches them. A stored
 * index selects the converter's chain through ApplyChain, and the panel's OK button stores a new
 * choice and passes it on with the corrections. The panel and the tests share one settings object,
 * so the tests can read there what the panel stored.
 */
#include "mainwindow/instruments/decca_panels.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

struct DeccaPanelsTest : testing::Test {
    DeccaPanelsTest() { surface.show(); }
    QWidget surface;
    PlainHost host{&surface};
    Settings settings;
    DeccaConverter converter;
    ChainPanel chains{host, converter, settings};
};

TEST_F(DeccaPanelsTest, TheStoredChainIsTheOneAtItsPlaceInTheList) {
    for (const auto& [index, name] : {std::pair{0, "Skagerrak 10B"}, {2, "Trøndelag 4E"}, {5, "Finnmark 7E"}}) {
        settings.DeccaChainIndex = index;
        chains.ApplyChain();
        ASSERT_NE(converter.Selected(), nullptr) << index;
        EXPECT_EQ(converter.Selected()->name, QString::fromUtf8(name));
    }
}

TEST_F(DeccaPanelsTest, SwitchingOnOffersTheChainAndOkAppliesTheChoiceAndCorrections) {
    settings.DeccaChainIndex = 1;
    settings.DeccaCorrectionRed = 100;
    QSignalSpy switched(&chains, &ChainPanel::ReadoutSwitched);
    chains.ckDeccaPosClick(true);
    EXPECT_TRUE(settings.DeccaEnabled);
    EXPECT_TRUE(chains.isVisible());
    auto* combo = chains.findChild<QComboBox*>("cmbLoran");
    EXPECT_EQ(combo->currentText(), "Bergen 0E");
    EXPECT_EQ(chains.findChild<QSpinBox*>("csRedCorr")->value(), 100);

    // setCurrentIndex emits no activated signal, which Qt keeps for a choice by the user, so the
    // next line emits it.
    combo->setCurrentIndex(4);
    Q_EMIT combo->activated(4);
    chains.findChild<QSpinBox*>("csGreenCorr")->setValue(-50);
    chains.findChild<QPushButton*>("btnChainOk")->click();
    EXPECT_FALSE(chains.isVisible());
    EXPECT_EQ(settings.DeccaChainIndex, 4);
    ASSERT_NE(converter.Selected(), nullptr);
    EXPECT_EQ(converter.Selected()->name, "Lofoten 3E");
    // Corrections are entered in hundredths: the stored 100 for red becomes 1.0 and the -50 set
    // for green becomes -0.5.
    EXPECT_DOUBLE_EQ(converter.Selected()->corrections[0], 1.0);
    EXPECT_DOUBLE_EQ(converter.Selected()->corrections[1], -0.5);

    chains.ckDeccaPosClick(false);
    EXPECT_FALSE(settings.DeccaEnabled);
    ASSERT_EQ(switched.size(), 2);
    EXPECT_FALSE(switched[1][0].toBool());
}

}  // namespace
}  // namespace kestrova
