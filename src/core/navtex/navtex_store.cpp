/*
 * Compares an incoming message with the stored ones, then drops it, lets its text replace a worse
 * copy, or puts it in the next slot of the ring. Positions are worked out again whenever a text is
 * stored, replaced or loaded, so they follow the text. Saving puts a header with the length before
 * each text, and loading walks the file by those lengths. The station filter only answers whether
 * a message is wanted; filing does not ask it.
 */
#include "core/navtex/navtex_store.h"

#include <algorithm>
#include <limits>

#include "core/navtex/navtex_positions.h"
#include "geo/leg.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr char kFileName[] = "Navtex.txt";
// In days, so 66 hours. A copy received exactly that long ago no longer counts as stored.
constexpr double kRepeatDays = 2.75;
constexpr qsizetype kCodeLength = 4;

// The order of the words in a header line, which must match the format in SaveNavtexMessages.
// kFields, 11, is also the least number of words that LoadNavtexMessages accepts.
enum HeaderField {
    kMark,
    kSequence,
    kErrors,
    kCode,
    kReceived,
    kKept,
    kRead,
    kFrequency,
    kLat,
    kLon,
    kLength,
    kFields
};

bool IsStationLetter(char16_t letter) {
    return letter >= u'A' && letter <= u'Z';
}

// A text without positions leaves `position` as it was, for instance as read from the header. The
// list is filled only for two or more; a single position leaves it empty.
void FindPositions(NavtexMessage& message) {
    std::vector<GeoPoint> found = ParseNavtexMessage(message.text);
    if (!found.empty()) message.position = found.front();
    message.positions = found.size() > 1 ? std::move(found) : std::vector<GeoPoint>();
}

// Kept messages never match, so a repeat of one is filed as a new message. The pointer leads into
// the ring itself.
NavtexMessage* FindNavtexMessage(NavtexState& navtex, const NavtexMessage& message, DayCount now) {
    const auto found = std::find_if(navtex.messages.begin(), navtex.messages.end(), [&](const NavtexMessage& stored) {
        return stored.frequency == message.frequency && !stored.kept && stored.received > now - kRepeatDays &&
               stored.code == message.code;
    });
    return found == navtex.messages.end() ? nullptr : &*found;
}

// Everything from "Operator Notes:" on is carried over behind the better text. The time of
// reception stays, so the repeat period still runs from the first copy.
void ReplaceText(NavtexMessage& stored, const NavtexMessage& better) {
    const qsizetype notes = stored.text.indexOf(u"Operator Notes:");
    stored.text = notes < 0 ? better.text : better.text + '\n' + stored.text.mid(notes);
    stored.error_count = better.error_count;
    FindPositions(stored);
}

// The caller must have checked that there are at least kFields words.
NavtexMessage FromHeader(const QByteArrayList& header) {
    const auto number = [&header](HeaderField field) { return LeadingInt(AsView(header[field])); };
    NavtexMessage message;
    message.sequence = number(kSequence);
    message.error_count = number(kErrors);
    message.code = FromCp1252(header[kCode].left(kCodeLength));
    message.received = LeadingReal(AsView(header[kReceived]));
    message.kept = number(kKept) == 1;
    message.read = number(kRead) == 1;
    message.frequency = static_cast<NavtexFrequency>(number(kFrequency));
    message.position = {.La = number(kLon), .Fi = number(kLat)};
    return message;
}

}  // namespace

// Setting i belongs to station i. Letter B sets bit 1; stations that share a letter share its bit,
// so choosing one lets the others through as well.
NavtexStationFilter::NavtexStationFilter(const NavtexStationTable& stations, const Settings_typ& settings) {
    for (std::size_t i = 0; i < stations.size(); ++i) {
        if (!settings.navtex_stations[i]) continue;
        if (IsStationLetter(stations[i].letter_490)) on_490_.set(stations[i].letter_490 - 'A');
        if (IsStationLetter(stations[i].letter_518)) on_518_.set(stations[i].letter_518 - 'A');
    }
}

bool NavtexStationFilter::Passes(const NavtexMessage& message) const {
    const char16_t letter = message.code.isEmpty() ? u' ' : message.code.front().unicode();
    // Comes before the frequencies: it keeps the bit index within 0 to 25, and a message without a
    // code fails on every frequency.
    if (!IsStationLetter(letter)) return false;
    if (message.frequency == NavtexFrequency::k490) return on_490_[letter - u'A'];
    if (message.frequency == NavtexFrequency::k518) return on_518_[letter - u'A'];
    return true;
}

void SelectNearestNavtexStation(const NavtexStationTable& stations, GeoPoint own_ship, Settings_typ& settings) {
    double least = std::numeric_limits<double>::max();
    std::optional<std::size_t> nearest;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        if (!stations[i].position.IsSet()) continue;
        const double distance = RhumbLineInverse(stations[i].position, own_ship).distance;
        // At equal distance the earlier station stays. If no station has a position, no setting
        // changes.
        if (distance < least) {
            least = distance;
            nearest = i;
        }
    }
    if (nearest) settings.navtex_stations[*nearest] = true;
}

NavtexFiling FileNavtexMessage(NavtexState& navtex, NavtexMessage message, DayCount now) {
    if (NavtexMessage* const stored = FindNavtexMessage(navtex, message, now)) {
        // With 3 errors stored, a copy with 3 is a repeat and one with 2 replaces the text.
        if (message.error_count >= stored->error_count) return NavtexFiling::kRepeat;
        ReplaceText(*stored, message);
        return NavtexFiling::kReplacedWorseCopy;
    }
    FindPositions(message);
    // The head moves before the message is stored, so it points at the newest one.
    navtex.NavtexRingHead = (navtex.NavtexRingHead + 1) % kNavtexMessageCount;
    navtex.messages[navtex.NavtexRingHead] = std::move(message);
    return NavtexFiling::kStored;
}

// The lengths count a line end as one character, and every LF is written as CR LF: a header so ends in CR CR LF.
bool SaveNavtexMessages(const NavtexState& navtex, const ProgramFolder& folder) {
    QByteArray content;
    for (int age = 0; age < kNavtexMessageCount; ++age) {
        const NavtexMessage& message = navtex.messages[navtex.IndexByAge(age)];
        if (message.text.isEmpty()) continue;
        // Cut to the length that loading accepts. The size in the header is taken from this body,
        // before the line ends grow: "A", LF, "B" counts 3 but fills 4 bytes in the file.
        const QByteArray body = ToCp1252(message.text.left(kMaxNavtexTextLength));
        content += FormatBytes("## %2d %d %4s %f %d %d %d %ld %ld %d\r\n", message.sequence, message.error_count,
                               message.code, message.received, int{message.kept}, int{message.read}, message.frequency,
                               message.position.Fi, message.position.La, body.size());
        content += body;
    }
    return SaveFile(folder.Path(kFileName), content.replace("\n", "\r\n"));
}

void LoadNavtexMessages(NavtexState& navtex, const ProgramFolder& folder) {
    // A missing file reads as empty and leaves the ring unchanged. The CR CR LF of a header
    // becomes CR LF here.
    const QByteArray content = ReadWholeFile(folder.Path(kFileName)).value_or(QByteArray()).replace("\r\n", "\n");
    qsizetype at = 0;
    for (int slot = kNavtexMessageCount - 1; slot >= 0;) {
        const qsizetype line_end = content.indexOf('\n', at);
        if (line_end < 0) return;
        // Drops the CR that is left at the end, and the runs of blanks that come from the padded
        // fields.
        const QByteArrayList header = content.mid(at, line_end - at).simplified().split(' ');
        at = line_end + 1;
        if (header[kMark].isEmpty()) continue;
        if (header[kMark] != "##" || header.size() < kFields) return;
        const qsizetype length = LeadingInt(AsView(header[kLength]));
        if (length < 1) continue;
        // A text that is cut off at the end of the file is refused before it takes a slot.
        if (length > std::min(kMaxNavtexTextLength, content.size() - at)) return;

        NavtexMessage& message = navtex.messages[slot--] = FromHeader(header);
        message.text = FromCp1252(content.mid(at, length));
        at += length;
        FindPositions(message);
    }
}

}  // namespace kestrova
