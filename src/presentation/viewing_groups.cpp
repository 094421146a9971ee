/*
 * Builds the tree of viewing groups from a fixed table and lets the operator hide or restore whole
 * branches of it. FillViewingGroupTree copies the switch of each class from a TObjectClassFlags
 * into the tree. Show and Hide then alter that copy alone and mark what they touched; nothing
 * reaches a set of flags until ApplyTo writes the marked elements. A code is looked up from the
 * node on which the method is called, so a branch answers for itself and what lies below it.
 * Filling the tree again drops changes that were not applied before.
 */
#include "presentation/viewing_groups.h"

#include <algorithm>
#include <map>
#include <new>

#include "presentation/object_class_names.h"

namespace kestrova {
namespace {

// The figure below replaces the number of rows counted for these nodes, which is three for each,
// and is not added to it. It sets capacity alone, so no empty group appears in the tree.
constexpr int kCategoriesWithRoomToSpare[] = {21000, 22000};
constexpr std::size_t kRoomOfThoseCategories = 4;

// One node of the table. A parent of 0 puts it directly under the root. A row either lists classes
// or is the parent of later rows, not both.
struct GroupRow {
    int code;
    int parent;
    const char* name;
    const char* hint;
    std::vector<int> classes;
};

/// In tree order: a node follows its parent.
const std::vector<GroupRow>& GroupRows() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. Siblings appear in row order, not by number: 28020 comes before 28010. Class 54000 in
    // group 21010 is TObjectClassFlags::kUnknownClass, so that one element stands for every class
    // the catalogue does not list.
    static const std::vector<GroupRow> rows = {
        {20000, 0, "Standard display", "", {}},
        {21000, 20000, "General information", "", {}},
        {21010, 21000, "Unknown object", "UNKOBJ", {54000}},
        {21020, 21000, "New object", "NEWOBJ", {163}},
        {21060, 21000, "Geographic area", "LNDRGN, SEAARE", {73, 119, 53358}},
        {22000, 20000, "Coastal features", "", {}},
        {22010,
         22000,
         "Drying line",
         "CAUSWY, DAMCON, DYKCON, GATCON, LAKARE, SLOTOP",
         {26, 38, 49, 61, 69, 126, 17010, 53357}},
        {22200, 22000, "Landmarks", "BUISGL, LNDMRK, SILTNK, FNCLNE, FORSTC, CRANES", {12, 74, 125, 52, 59, 35}},
        {22240, 22000, "Built-up areas", "AIRARE, BUAARE, PRDARE, RUNWAY", {2, 13, 97, 117}},
        {23000, 20000, "Swept area", "SWPARE", {134}},
        {24000, 20000, "Seabed dangers", "TUNNEL, SNDWAV", {151, 118}},
        {25000, 20000, "Routes and tracks", "", {}},
        {25010,
         25000,
         "Traffic separation scheme",
         "DWRTxx, ISTZNE, NAVLNE, PRCARE, TSELNE, TSSxxx, TSEZNE, TWRTPT",
         {40, 41, 68, 85, 96, 145, 146, 147, 148, 149, 150, 152, 17065}},
        {25020, 25000, "Recommended route", "RCRTCL, RECTRC, RCTLPT", {108, 109, 110}},
        {25030, 25000, "Ferry route", "FERYRT", {53, 17013}},
        {25040, 25000, "Radar line/range", "RADLNE, RADRNG", {99, 100}},
        {25060, 25000, "Radio calling-in point", "RDOCAL", {104}},
        {26000, 20000, "Restricted and Cautionary Areas", "", {}},
        {26010, 26000, "Restricted area", "RESARE", {112, 17005}},
        {26040, 26000, "Prohibited and restricted areas", "SUBTLN, MIPARE, SPLARE, OSPARE", {133, 83, 120, 88}},
        {26050, 26000, "Caution areas and fairways", "CTNARE, FAIRWY", {27, 51}},
        {26200, 26000, "Information Areas, protected Areas", "", {}},
        {26210, 26200, "Fishing/marine farm areas", "FSHGRD, MARCUL", {56, 82}},
        {26220, 26200, "Anchorage areas", "ACHBRT, ACHARE", {3, 4, 17000, 17001}},
        {26240, 26200, "Dumping grounds", "DMPGRD", {48, 17062}},
        {26260, 26200, "Archipelagic Sea Lanes", "ARCSLN, ASLXIS", {161, 162}},
        {26250, 26200, "Other areas", "CTSARE, ICNARE", {25, 67}},
        {27000, 20000, "Buoys, Beacons, other navigation aids", "", {}},
        {27010,
         27000,
         "Buoys",
         "BOYCAR, BOYINB, BOYISD, BOYLAT, BOYSAW, BOYSPP, LITFLT",
         {14, 15, 16, 17, 18, 19, 76, 17004}},
        {27011, 27000, "Light vessel", "LITVES", {77}},
        {27020, 27000, "Beacons", "BCNCAR, BCNISD, BCNLAT, BCNSAW, BCNSPP", {5, 6, 7, 8, 9}},
        {27025, 27000, "Daymark", "DAYMAR", {39}},
        {27050, 27000, "Topmark", "TOPMAR", {144}},
        {27070, 27000, "Light", "LIGHTS", {75}},
        {27080, 27000, "Fog signal/retroreflector", "FOGSIG, RETRFL", {58, 113}},
        {27200, 27000, "Racon/radar reflector", "RTPBCN, RADRFL", {103, 101}},
        {28000, 20000, "Services", "", {}},
        {28020, 28000, "Signal stations", "SISTAT, SISTAW", {123, 124, 17007, 17008}},
        {28010, 28000, "Pilot boarding place", "PILBOP", {91, 17015, 17054, 17064}},
        {30000, 0, "Other", "", {}},
        {31000, 30000, "General information", "", {}},
        {31020, 31000, "Generic objects", "SQUARE, _AREAS, _LINES, _CSYMB, _COMPS", {131, 500, 501, 502, 503}},
        {31080, 31000, "Magnetic variation", "LOCMAG, MAGVAR", {78, 81}},
        {32000, 30000, "Natural features", "", {}},
        {32010, 32000, "Land elevation", "SLOGRD, LNDELV", {127, 72}},
        {32030, 32000, "Vegetation", "VEGATN", {155}},
        {32050,
         32000,
         "Inland waters",
         "CANBNK, LAKSHR, LOGPON, RAPIDS, RIVERS, RIVBNK, WATFAL",
         {24, 70, 80, 107, 114, 115, 157, 17051, 17052, 17053, 17055, 17057, 17059, 17063}},
        {32070, 32000, "Tideway", "TIDEWY", {143}},
        {32250, 32000, "Roads and Railways", "RAILWY, ROADWY, CTRPNT", {106, 116, 33, 53353}},
        {32400, 32000, "Port features", "", {}},
        {32410, 32400, "Port facilities", "HRBFAC, CHKPNT", {64, 28}},
        {32430, 32400, "Distance mark", "DISMAR", {44}},
        {32440, 32400, "Berths / docks", "BERTHS, DRYDOC", {10, 47}},
        {32460, 32400, "Gridiron", "GRIDRN", {62}},
        {33000, 30000, "Currents, Tides, etc", "", {}},
        {33040, 33000, "Water turbulence", "WATTUR", {156}},
        {33050, 33000, "Tidal information", "T_HMON, T_MHMN, T_TIMS", {140, 141, 142}},
        {33060, 33000, "Current/tidal stream", "TS_PRH, TS_PNH, TS_PAD, TS_TIS, TS_FEB", {136, 137, 138, 139, 160}},
        {34000, 30000, "Seabed Information", "", {}},
        {34010, 34000, "Seabed area", "SBDARE", {121}},
        {34020, 34000, "Seabed features", "SPRING, WEDKLP", {130, 158}},
        {34040, 34000, "Fishing facility", "FSHFAC", {55}},
        {36000, 30000, "Administrative areas", "", {}},
        {36010, 36000, "Continental shelf area", "COSARE", {32}},
        {36020, 36000, "Port areas", "HRBARE, FRPARE, CUSZNE", {63, 60, 37, 17014}},
        {36040, 36000, "Fishery zone", "FSHZNE", {54}},
        {36050, 36000, "Territorial areas", "CONZNE, EXEZNE, STSLNE, TESARE, ADMARE", {31, 50, 132, 135, 1}},
        {38000, 30000, "Services", "", {}},
        {38010, 38000, "Radar/radio stations", "RADSTA, RDOSTA", {102, 105}},
        {38030, 38000, "Coastguard/rescue stations", "CGUSTA, RSCSTA", {29, 111}},
    };
    return rows;
}

// Searches depth first, a node before its children, and returns null when the code is nowhere in
// the branch. As a template it serves const and mutable trees with one body, and the result is as
// const as the node passed in.
template <typename Group>
Group* FindGroup(Group& group, int code) {
    // kThisGroup matches the first node looked at, so it yields the caller's own node and the
    // search goes no deeper.
    if (code == TMapViewingGroup::kThisGroup || code == group.Code) return &group;
    for (Group& child : group.Children) {
        if (Group* found = FindGroup(child, code)) return found;
    }
    return nullptr;
}

// Marks every element below as changed, even one that had the value already, so ApplyTo will write
// them all.
void SwitchSubtree(TMapViewingGroup& group, ClassSwitch value) {
    for (TMapViewGroupElement& element : group.Elements) {
        element.Value = value;
        element.Changed = true;
    }
    for (TMapViewingGroup& child : group.Children) SwitchSubtree(child, value);
}

}  // namespace

// Code falls back to 0 as well, and FillViewingGroupTree relies on that: rows with parent 0 find
// the root by it. Pointers and references to nodes below are dead afterwards.
void TMapViewingGroup::Clear() {
    *this = {};
}

// In a tree with nothing hidden, Hide(21010) makes 21010, 21000, 20000 and the root all answer
// false, while 21020 still answers true.
bool TMapViewingGroup::IsShown(int code) const {
    const TMapViewingGroup* group = FindGroup(*this, code);
    // A code that is not in this branch counts as not shown.
    if (!group) return false;
    if (group->Children.empty()) {
        // kChartDefault counts as shown, although the display category may still leave the class
        // off the chart. Group 25030 with classes 53 and 17013 is therefore hidden only when both
        // are kHide. A node with neither groups nor classes, such as a cleared root, gives false.
        return std::ranges::any_of(group->Elements,
                                   [](const auto& element) { return element.Value != ClassSwitch::kHide; });
    }
    return std::ranges::all_of(group->Children, [](const auto& child) { return child.IsShown(); });
}

// Sets kChartDefault and not kShow, so a class that had been forced to kShow loses that too. An
// unknown code changes nothing.
void TMapViewingGroup::Show(int code) {
    if (TMapViewingGroup* group = FindGroup(*this, code)) SwitchSubtree(*group, ClassSwitch::kChartDefault);
}

// Overwrites each switch below the node, kShow included. The former values are not kept, so a
// later Show does not bring them back.
void TMapViewingGroup::Hide(int code) {
    if (TMapViewingGroup* group = FindGroup(*this, code)) SwitchSubtree(*group, ClassSwitch::kHide);
}

// Unmarked elements leave the set's own switch alone, so a change made there after the tree was
// filled survives. The marks stay up, and a second call writes the same values again.
void TMapViewingGroup::ApplyTo(TObjectClassFlags& flags) const {
    for (const TMapViewGroupElement& element : Elements) {
        if (element.Changed) flags.Set(element.Code, element.Value);
    }
    for (const TMapViewingGroup& child : Children) child.ApplyTo(flags);
}

// Gives a null string for a code that is not in this branch.
QString TMapViewingGroup::HintOf(int code) const {
    const TMapViewingGroup* group = FindGroup(*this, code);
    return group ? group->Hint : QString();
}

// Reads the flags once; a later change in the set is not seen in the tree until it is filled
// again.
void FillViewingGroupTree(const TObjectClassFlags& flags, TMapViewingGroup& root) {
    root.Clear();
    root.Name = QStringLiteral("Viewing Groups");
    std::map<int, std::size_t> children_of;
    for (const GroupRow& row : GroupRows()) ++children_of[row.parent];
    // The first two categories of the standard display keep room for a fourth group.
    for (const int code : kCategoriesWithRoomToSpare) children_of[code] = kRoomOfThoseCategories;
    // Short of memory, the tree keeps the nodes that were made.
    try {
        // Clear has set root.Code to 0, so this is the number of rows with parent 0, which is two.
        root.Children.reserve(children_of[root.Code]);
        for (const GroupRow& row : GroupRows()) {
            // The result is used without a test for null, so a row must stand after the row of its
            // parent.
            TMapViewingGroup& group = FindGroup(root, row.parent)->Children.emplace_back();
            group.Code = row.code;
            group.Name = QString::fromLatin1(row.name);
            group.Hint = QString::fromLatin1(row.hint);
            // For a node without groups the subscript enters a count of 0, and nothing is
            // reserved.
            group.Children.reserve(children_of[row.code]);
            group.Elements.reserve(row.classes.size());
            for (const int code : row.classes) {
                group.Elements.push_back({code, ObjectClassLongName(code), flags.Get(code)});
            }
        }
    } catch (const std::bad_alloc&) {
        // The node being filled may stay without its name, its hint or some of its classes, and
        // the caller is not told.
        return;
    }
}

}  // namespace kestrova
