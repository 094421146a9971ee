/// What a peer console writes to port 2006 when it acknowledges the routes of a sealed archive: each acknowledgement
/// read from the chunk, and its tag checked against the replication key as the console checks it. Only the tag that
/// the key gives for that route of that seal counts, in either letter case; a tag of another key, another seal or
/// another route, or none, never does. An acknowledgement written as the console writes one reads back the same.

#include <cstdlib>

#include "input_files.h"
#include "links/view_commands.h"
#include "userdata/exchange/transfer_seal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    static const QByteArray kKey = "fuzzing replication key, not for use at sea";
    static const TransferSeal kSeal{.sequence = 41, .sender = "10.0.0.2", .receiver = "10.0.0.1"};
    const QByteArray chunk = Input(data, size);
    for (const RouteAcknowledgement& acknowledgement : ParseRouteAcknowledgements(chunk)) {
        const QByteArray right = AcknowledgementTag(kKey, kSeal, acknowledgement.route_id);
        Require(right.size() == 64);
        const bool vouched = AcknowledgementTagMatches(kKey, kSeal, acknowledgement.route_id, acknowledgement.tag);
        Require(vouched == (acknowledgement.tag.toLower() == right));
        Require(!AcknowledgementTagMatches("another key", kSeal, acknowledgement.route_id, acknowledgement.tag) ||
                !vouched);
        Require(!AcknowledgementTagMatches(kKey, {.sequence = kSeal.sequence + 1, .sender = kSeal.sender},
                                           acknowledgement.route_id, acknowledgement.tag) ||
                !vouched);
        Require(!AcknowledgementTagMatches({}, kSeal, acknowledgement.route_id, acknowledgement.tag));

        // The sentence that this console writes for that route.
        const QByteArray sentence = "$PZWQZ,8," + QByteArray::number(acknowledgement.route_id) + ',' + right + "\r\n";
        const std::vector<RouteAcknowledgement> written = ParseRouteAcknowledgements(sentence);
        Require(written.size() == 1 && written.front().route_id == acknowledgement.route_id);
        Require(AcknowledgementTagMatches(kKey, kSeal, acknowledgement.route_id, written.front().tag.toUpper()));
        QByteArray spoiled = right;
        spoiled[static_cast<qsizetype>(static_cast<unsigned>(acknowledgement.route_id) % 64)] ^= 1;
        Require(!AcknowledgementTagMatches(kKey, kSeal, acknowledgement.route_id, spoiled));
    }
    return 0;
}
