/// The network server's settings file (nmea24.res, its first 1166 bytes) and what its serial ports deliver (the rest):
/// lines are put together by each port's filter, and a voyage data recorder's alarm records become sentences.

#include <cstdint>
#include <cstdlib>

#include "apps/sentencehub/hub_config.h"
#include "apps/sentencehub/line_assembly.h"
#include "input_files.h"

namespace kestrova {
namespace {

struct CheckingSink : LineSink {
    void SendToGroup(const QByteArray& line, int port) override {
        Require(port >= 0 && port < kHubPorts && line.endsWith("\r\n"));
    }
    void ShowLine(int port, const QByteArray& line, bool) override {
        Require(port >= 0 && port < kHubPorts && line.size() <= 2 * kLongestLine + 2);
    }
    void ShowError(int port, const QString&) override { Require(port >= 0 && port < kHubPorts); }
};

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    const QByteArray input = Input(data, size);
    HubConfig config = HubConfig::FromBytes(input.first(std::min<qsizetype>(input.size(), HubConfig::kSize)));
    Require(HubConfig::FromBytes(config.ToBytes()).ToBytes() == config.ToBytes());
    for (int port = 0; port < kHubPorts; ++port) Require(config.Text(port).size() <= 40);
    if (input.size() <= HubConfig::kSize) return 0;
    const QByteArray reads = input.sliced(HubConfig::kSize);
    CheckingSink sink;
    // Each port takes the reads, cut where a byte 0xFF stands, and a line error after each cut.
    for (const int port : {0, static_cast<int>(config.KvPort() % kHubPorts), kHubPorts - 1}) {
        PortAssembler assembler(port);
        for (const QByteArray& read : reads.split('\xff'))
            (void)assembler.AssembleLines(read, read.size() % 3 == 0 ? QString(" Frame Error!") : QString(), config,
                                          sink);
    }
    for (const QByteArray& record : reads.split('\r')) {
        for (const QByteArray& sentence : ConvertKvRecord(record)) Require(sentence.endsWith("\r\n"));
    }
    (void)FilterIndexOf(reads.first(std::min<qsizetype>(reads.size(), 6)));
    return 0;
}
