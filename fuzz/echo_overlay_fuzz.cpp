/// The radar's echo datagrams on their way to the chart: decoded, kept in the overlay's echo store as the overlay keeps
/// them (a sweep too long for a slot, or numbered outside a turn, has no place), and drawn over a view around the
/// antenna. The first byte chooses the decoder's settings, the scale and the corrections.

#include <QImage>
#include <cstdint>
#include <cstring>

#include "overlays/radar/echo_colours.h"
#include "overlays/radar/echo_drawing.h"
#include "overlays/radar/echo_store.h"
#include "radarlink/radar/echo_decoder.h"

namespace {

void Keep(const kestrova::radar::EchoLine& line, void* context) {
    using namespace kestrova;
    if (line.samples == nullptr || line.sample_count > kMaxSamples || line.sweep >= kSweepsPerTurn) return;
    RadarSweep& slot = (*static_cast<EchoStore*>(context))[line.sweep / 2];
    slot.sample_count = line.sample_count;
    slot.range_value = line.range_value;
    slot.sweep_number = line.sweep;
    slot.second_angle = line.second_angle;
    slot.range_index = line.range_index;
    slot.kind = static_cast<std::uint16_t>(line.kind);
    slot.second_angle_flag = static_cast<std::uint16_t>(line.second_angle_flag);
    std::memcpy(slot.samples.data(), line.samples, line.sample_count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    if (size < 1) return 0;
    const std::uint8_t choice = data[0];
    auto store = std::make_shared<EchoStore>();
    radar::EchoDecoder decoder([](int channel, int antenna, void*) { return channel == antenna ? 0 : -1; }, Keep,
                               store.get());
    decoder.SetInterpolation(choice % 3);
    decoder.SetSweepTotal(choice / 3 % 3);
    decoder.StartDelivery();
    decoder.Decode(data + 1, size - 1, 0);

    constexpr double kScales[] = {5000, 50000, 400000, 3e6};
    const int heading_step = choice / 36;  // of 40 degrees
    const GeoPoint antenna = ToGeoPoint(LatLon{choice % 2 ? 89.9 : 54.0, choice % 4 < 2 ? 179.99 : 10.0});
    EchoDrawingJob job{.store = store,
                       .viewport = {.centre = antenna, .scale = kScales[choice / 9 % 4], .size = {96, 64}},
                       .antenna = antenna,
                       .correction = RadarCorrection::Of(heading_step * 40.0, choice * 1.5),
                       .colours = EchoColours::Ramp(kDefaultEchoColour, 0.7)};
    job.visible = job.viewport.VisibleBox();
    job.last_geodesic_runs = choice % 2 ? 0 : 1'000'000;
    const EchoPicture picture = DrawEchoes(job);
    if (!picture.image.isNull() && picture.image.size() != job.viewport.size) std::abort();
    return 0;
}
