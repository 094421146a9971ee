/*
 * Turns a fixed table of incidents into point features on one general-band sheet, adds a note, and
 * encodes the sheet's draft as a base cell. Dates are worked out from the day passed in, so the
 * same day gives the same features. Details that an incident lacks are left out as attributes, not
 * written empty.
 */
#include "demochart/piracy_cell.h"

#include "demochart/sheet.h"
#include "s57writer/s57_writer.h"

namespace kestrova {
namespace {

// The piracy data set's own classes and attributes, beside the standard ones that it uses.
constexpr auto kIncident = static_cast<ObjectClass>(58600);
constexpr auto kNote = static_cast<ObjectClass>(58601);
// Classes and attributes are separate enumerations, so the same number in both does not clash.
constexpr auto kVesselName = static_cast<Attribute>(58600);
constexpr auto kVesselType = static_cast<Attribute>(58601);
constexpr auto kSource = static_cast<Attribute>(58602);
constexpr auto kIncidentType = static_cast<Attribute>(58603);

// An unknown time is a null pointer, but an unknown vessel, type or flag is an empty string:
// DrawPiracyCell reads the first character of those three, so they must not be null.
struct Incident {
    Spot spot;
    int days_ago;
    const char* time;  ///< hhmmss, or none.
    int type;
    const char* vessel;
    const char* vessel_type;
    const char* flag;
    const char* report;
};

// Spots must lie within the frame set in DrawPiracyCell, 56 miles east and west and 50 north and
// south, as the sheet silently drops a point outside it.
constexpr Incident kIncidents[] = {
    {{-6, -15},
     0,
     "143500",
     6,
     "Nordic Tern",
     "Bulk carrier",
     "Norway",
     "Two skiffs approached the vessel at speed. Alarm raised, fire hoses rigged; the skiffs turned away."},
    {{4, -21},
     9,
     nullptr,
     3,
     "Alder Star",
     "Tanker",
     "Panama",
     "Four robbers armed with knives boarded at anchor and stole ship's stores. Crew unharmed."},
    {{12, -12}, 23, "021000", 8, "", "", "", "A dark craft without lights shadowed a fishing vessel for an hour."},
    {{-12, -26},
     47,
     "230000",
     7,
     "Gannet",
     "Container ship",
     "Liberia",
     "Pirates tried to board by ladder from a speedboat; evasive manoeuvres & citadel drill kept them off."},
    {{18, -28},
     130,
     nullptr,
     1,
     "Sea Pilgrim",
     "General cargo",
     "Malta",
     "The vessel was hijacked and taken towards the coast; released after 20 days."},
};

constexpr const char* kNoteText =
    "DEMO CHART - NOT FOR NAVIGATION|The incidents on this chart are invented. They serve to demonstrate the piracy "
    "information.|Report every attack or suspicious approach to the coastal state and to the reporting centre.";

}  // namespace

QByteArray DrawPiracyCell(const QDate& today) {
    // The frame of the coastal sheet at a smaller scale: wherever both cover, the coastal sheet is drawn.
    Sheet sheet({kPiracyCellName, UsageBand::kGeneral, 700'000, {-56, -50}, {56, 50}});
    for (const Incident& incident : kIncidents) {
        Attributes attributes = {
            {kIncidentType, std::to_string(incident.type)},
            {Attribute::DATSTA, today.addDays(-incident.days_ago).toString("yyyyMMdd").toStdString()},
            {Attribute::INFORM, incident.report},
            {kSource, "Demo reporting centre"}};
        // The start time carries the full date in front: the time 143500 gives yyyyMMdd143500. The
        // check must come first, since a null pointer cannot be appended to a string.
        if (incident.time) {
            attributes[Attribute::TIMSTA] =
                today.addDays(-incident.days_ago).toString("yyyyMMdd").toStdString() + incident.time;
        }
        // The incident of 23 days ago has none of these three and so gets only its type, date,
        // time, report and source.
        if (*incident.vessel) attributes[kVesselName] = incident.vessel;
        if (*incident.vessel_type) attributes[kVesselType] = incident.vessel_type;
        if (*incident.flag) attributes[Attribute::NATION] = incident.flag;
        // The sheet adds a least display scale of eight times its own, here 5,600,000, to each
        // incident and to the note.
        sheet.Add(kIncident, incident.spot, attributes);
    }
    sheet.Add(kNote, Spot{0, -40}, {{Attribute::INFORM, kNoteText}});
    return WriteBaseCell(sheet.Draft());
}

}  // namespace kestrova
