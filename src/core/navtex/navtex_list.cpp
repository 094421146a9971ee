/*
 * Decides which stored NAVTEX messages are listed, by subject, frequency, age and station, and
 * finds a message's sender, its notes and its chart marks. ListNavtexMessages walks the ring by
 * age and leaves its verdict in each message as well as in the returned indexes, so it must run
 * again when messages or filters change.
 */
#include "core/navtex/navtex_list.h"

#include <QLocale>

#include "core/navtex/navtex_store.h"

namespace kestrova {
namespace {

// In days: 66 / 24 = 2.75.
constexpr DayCount k66Hours = 2.75;
constexpr char16_t kNotesHeading[] = u"Operator Notes:";

/// The bit of `navtex_subjects`.
int SubjectItem(const NavtexMessage& message) {
    // The values are bit numbers in the settings mask, so their order must stay: ice is 2, and a
    // mask of 4 lets only ice through.
    enum { kNavigation, kWeather, kIce, kSearchAndRescue, kOther };
    // The second character of the code is the subject: "GB07" gives 'B', weather. A shorter code
    // counts as other.
    switch (message.code.size() > 1 ? message.code[1].toLatin1() : 0) {
        case 'A':
        case 'L': return kNavigation;
        case 'B':
        case 'E': return kWeather;
        case 'C': return kIce;
        case 'D': return kSearchAndRescue;
        default: return kOther;
    }
}

bool HasBit(int mask, int bit) {
    return (mask >> bit & 1) != 0;
}

bool PassesFrequency(const NavtexMessage& message, const Settings_typ& settings) {
    // A frequency outside the filtered range has no bit to test, so the message passes.
    if (message.frequency < NavtexFrequency::k490 || message.frequency > NavtexFrequency::k4209) return true;
    return HasBit(settings.navtex_frequencies, static_cast<int>(message.frequency) - 1);
}

bool PassesAge(const NavtexMessage& message, bool selected, const Settings_typ& settings, DayCount now) {
    // The order matters: a kept message passes whatever the settings, and the 66-hour limit, when
    // on, decides alone, without regard to read or unread.
    if (message.kept) return true;
    // With now at 100.0, messages from 97.25 on pass; one with no positive reception time passes
    // too.
    if (settings.navtex_66_hours) return message.received <= 0 || message.received >= now - k66Hours;
    // The selected message stays listed even once it is read.
    return settings.navtex_all || !message.read || selected;
}

}  // namespace

std::vector<int> ListNavtexMessages(NavtexState& navtex, const Settings_typ& settings, DayCount now) {
    const NavtexStationFilter stations(navtex.stations, settings);
    std::vector<int> listed;
    for (int age = 0; age < kNavtexMessageCount; ++age) {
        const int index = navtex.IndexByAge(age);
        NavtexMessage& message = navtex.messages[index];
        message.listed = !message.text.isEmpty() && HasBit(settings.navtex_subjects, SubjectItem(message)) &&
                         PassesFrequency(message, settings) &&
                         PassesAge(message, navtex.selected_message == index, settings, now) &&
                         stations.Passes(message);
        if (message.listed) listed.push_back(index);
    }
    return listed;
}

const NavtexStation* FindNavtexSender(const NavtexState& navtex, const Settings_typ& settings,
                                      const NavtexMessage& message) {
    const bool on_490 = message.frequency == NavtexFrequency::k490;
    if (!on_490 && message.frequency != NavtexFrequency::k518) return nullptr;
    for (std::size_t i = 0; i < navtex.stations.size(); ++i) {
        const NavtexStation& station = navtex.stations[i];
        const QLatin1Char letter(on_490 ? station.letter_490 : station.letter_518);
        // Settings and stations share the index, so both must keep the same order.
        if (settings.navtex_stations[i] && message.code.startsWith(letter)) return &station;
    }
    return nullptr;
}

void AddNavtexNote(NavtexMessage& message, const QString& note, const QDateTime& time) {
    const QString heading = QString::fromUtf16(kNotesHeading);
    // The heading is added once; later notes go on at the end of the text.
    if (!message.text.contains(heading)) message.text += '\n' + heading + '\n';
    // The operator's own short forms of date and time, as the system's other logs write them.
    const QLocale locale = QLocale::system();
    message.text += note + " (" + locale.toString(time.date(), QLocale::ShortFormat) + ' ' +
                    locale.toString(time.time(), QLocale::ShortFormat) + ")\n";
}

std::vector<GeoPoint> NavtexMarks(const NavtexMessage& message) {
    if (!message.position.IsSet()) return {};
    // The single position serves only when the list is empty.
    return message.positions.empty() ? std::vector{message.position} : message.positions;
}

}  // namespace kestrova
