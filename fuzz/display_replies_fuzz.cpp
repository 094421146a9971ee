/// What the bridge display answers on its control line, as the display tools read it: the model name of a TYP reply,
/// the block count of a DL? reply and each profile block, and the bytes shown as text.

#include <cstdint>
#include <cstdlib>

#include "input_files.h"
#include "links/display_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    const QByteArray received = Input(data, size);
    Require(DisplayText(received).size() <= received.size());
    if (const std::optional<QString> name = FindModelName(received)) Require(name->size() <= received.size());
    if (const std::optional<int> blocks = FindBlockCount(received)) Require(*blocks >= 0);
    // The reply as it grows, byte by byte, as the read passes see it.
    for (qsizetype length = 0; length <= received.size(); length += 1 + length / 8) {
        const BlockReply reply = CheckBlockReply(received.first(length));
        if (reply.verdict == BlockReply::Verdict::kAccepted) Require(reply.text.size() <= length);
    }
    return 0;
}
