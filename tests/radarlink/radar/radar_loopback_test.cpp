// The radar library against the simulated radar, on loopback: the console at 127.0.0.2, the radar at 127.0.0.3.
#include <chrono>
#include <string>

#include "radarlink/itron/itron.h"
#include "radarlink/loopback.h"
#include "radarlink/radar/radar.h"
#include "radarlink/vaxlink/vaxlink.h"
#include "support/spawned_program.h"
#include "support/test_support.h"

namespace {

using namespace std::chrono_literals;
using radarlink_test::WaitFor;

class RadarLoopback : public testing::Test {
protected:
    void SetUp() override {
        base_ = radarlink_test::RunBasePort(3);
        InitialITRON();
        ASSERT_TRUE(radar_.Start(kestrova::ProgramPath("radarsim"),
                                 {"--base-port", QString::number(base_), "--seconds", "120"}));
        ASSERT_EQ(NcSetBasePortNo(base_), 0);
        NcSetNetworkIpAddress(127, 0, 0, 2);
        NcSetNetworkSubnetMask(255, 0, 0, 0);
        NcSetRadarEchoAddress(127, 0, 0, 2);
        const int32_t codes[] = {1, 0};
        ASSERT_EQ(NcInitialQuorraCommon("LODEX002", codes), 0);
    }

    void TearDown() override {
        RmEndModule(0);
        NcEndQuorraCommon();
        radar_.Terminate();
        radar_.WaitForEnd(5s);
    }

    int base_ = 0;
    kestrova::SpawnedProgram radar_;
};

TEST_F(RadarLoopback, AConsoleFindsTheRadarAndReadsItsTransmitState) {
    // The main program's order of calls.
    ASSERT_EQ(RmSetServerClientMode(0), 0);
    const char empty[9] = {};
    ASSERT_EQ(RmInitialModule(empty, nullptr), 0);
    ASSERT_EQ(RmSetEchoSweepTotal(1), 0);
    ASSERT_EQ(RmSetEchoInterpolationFunc(1), 0);
    ASSERT_EQ(RmSetRadarSource(1, empty, 0), 0);
    ASSERT_TRUE(WaitFor([] {
        int32_t count = 0;
        char name[9] = {};
        if (RmGetSensorHostCount(&count) != 0) return false;
        for (int32_t i = 0; i < count; ++i)
            if (RmGetSensorHostName(i, name) == 0 && std::string(name) == "RADAR") return true;
        return false;
    }));
    ASSERT_EQ(RmSetRadarSource(0, "RADAR", 0), 0);

    int32_t connection = 0;
    ASSERT_TRUE(WaitFor([&] { return RmGetConnectionEx(&connection, 0) == 0 && connection == 1; }, 15s));
    int16_t state = 0, antenna = 0;
    int32_t x3 = 0, x4 = 0;
    EXPECT_TRUE(WaitFor([&] { return RmcGetTxStby(0, &state, &antenna, &x3, &x4) == 0 && state == 2; }, 15s));

    ASSERT_TRUE(WaitFor([&] { return radar_.Output().contains("$R61,0,0,0"); }, 15s));
    const std::string lines = radar_.Output().toStdString();
    const auto first = lines.find("$R8C,0");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, lines.find("$R66"));
    EXPECT_LT(lines.find("$R66"), lines.find("$R62,0,0,0"));
    EXPECT_LT(lines.find("$R62,0,0,0"), lines.find("$R61,0,0,0"));
}

}  // namespace
