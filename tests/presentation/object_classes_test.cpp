/*
 * Checks how object classes are named, switched on and off, stored and grouped. The class code is
 * the common key: it leads to a long name, a slot in TObjectClassFlags, a key in an INI section
 * and an element of the viewing group tree. Flags travel from a section through Load into a set,
 * through FillViewingGroupTree into the tree, back through ApplyTo, and out again through Save or
 * SaveIfChanged. SaveIfChanged writes only while ObjectClassSettingsChanged is raised, so the
 * tests that expect a write raise it first.
 */
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <set>

#include "platform/ini_file.h"
#include "presentation/object_class_names.h"
#include "presentation/object_class_settings.h"
#include "presentation/viewing_groups.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using enum ClassSwitch;
using enum DisplaySelection;

constexpr int kLandmark = 74;
constexpr int kDepthArea = 42;
constexpr int kInlandDepthArea = 17003;

// Walks the whole tree below the group, taking its own elements before its children. A multiset is
// needed because a set would silently merge a class that sits in two groups, and the caller counts
// exactly that.
void CollectClasses(const TMapViewingGroup& group, std::multiset<int>& classes) {
    for (const auto& element : group.Elements) classes.insert(element.Code);
    for (const auto& child : group.Children) CollectClasses(child, classes);
}

TEST(ObjectClassNames, KnownAndUnknownCodes) {
    struct Case {
        int code;
        const char* name;
    };
    // Names end after 34 characters: "Traffic separation scheme boundary" just fits, while the
    // names ending in "par", "predic" and "roundabo" are cut there. Different codes may share a
    // name, as 3 and 17000 do, so a name cannot be turned back into a code.
    const Case cases[] = {
        {17, "Buoy, lateral"},
        {148, "Traffic separation scheme lane par"},
        {137, "Tidal stream - non-harmonic predic"},
        {149, "Traffic separation scheme roundabo"},
        {146, "Traffic separation scheme boundary"},
        {3, "Anchor berth"},
        {17000, "Anchor berth"},
        {504, "Text"},
        {53354, "Text"},
        {161, "Archipelagic Sea Lane"},
        {17009, "Top Mark"},
        {17059, "Port Area"},
        {312, "Vertical datum of data"},
        {402, "Stacked on/stacked under"},
        {8212, "Waypoint"},
        {21386, "AIO preliminary notice"},
        {kAntigroundingFailureClass, "Antigrounding failure"},
        {kSafetyContourClass, "Safety contour"},
        {56001, "Chart catalog"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(ObjectClassLongName(code), name) << code;

    // Between the ranges, in the gaps inside them, and beyond them.
    for (const int code : {0, -1, -2147483647 - 1, 164, 299, 313, 403, 505, 8192, 8196, 8213, 17019, 17066, 21383,
                           27269, 53356, 54000, 56002, 2147483647}) {
        // The number appears in decimal with its sign, so the smallest int has to pass through as
        // well.
        EXPECT_EQ(ObjectClassLongName(code), QString("Unknwown (%1)").arg(code)) << code;
    }
}

TEST(ObjectClassFlags, AClassWithoutASwitchChangesNothing) {
    TObjectClassFlags flags;
    // Set ignores a code without a slot instead of failing, so callers need not check SlotOf
    // first.
    for (const int code : {0, 164, 53356, 56000}) flags.Set(code, kHide);
    EXPECT_FALSE(flags.AnySet());
    // kUnknownClass has a slot of its own, so hiding it counts as a change although the class has
    // no long name.
    flags.Set(TObjectClassFlags::kUnknownClass, kHide);
    EXPECT_TRUE(flags.AnySet());
    ClearObjectClassFlags(flags);
    EXPECT_FALSE(flags.AnySet());
}

// Each run of codes lies in the slots after the run before; the codes between the runs have none.
TEST(ObjectClassFlags, CodesTakeTheSlotsOfTheirRunsInOrder) {
    // Within a run the slot is the code minus the first code of the run plus the slots used before
    // it. Codes 1 to 163 take slots 0 to 162, so 300 starts at 163 and 312 gets 312 - 300 + 163 =
    // 175. An empty optional marks a code without a switch.
    const std::pair<int, std::optional<int>> cases[] = {
        {0, {}},      {1, 0},      {163, 162},   {164, {}},    {300, 163},   {312, 175},   {400, 176},   {402, 178},
        {500, 179},   {504, 183},  {17000, 184}, {17018, 202}, {17019, {}},  {17050, 203}, {17065, 218}, {53351, 219},
        {53355, 223}, {53356, {}}, {53357, 224}, {53358, 225}, {54000, 226}, {54001, {}},
    };
    for (const auto& [code, slot] : cases) EXPECT_EQ(TObjectClassFlags::SlotOf(code), slot) << code;
}

TEST(ObjectClassSettings, KeysThatDifferOnlyByCaseOutliveARestart) {
    const TempFolder folder;
    const QString path = folder.Path(ObjectClassSettings::kFileName);
    ObjectClassSettings before;
    before[kFull2].Set(kDepthArea, kHide);
    // Changing a flag does not raise ObjectClassSettingsChanged; whoever changes it must do so.
    // Until then the call reports success and creates no file.
    ASSERT_TRUE(before.SaveIfChanged(path));
    EXPECT_FALSE(QFile::exists(path));

    before.ObjectClassSettingsChanged = true;
    ASSERT_TRUE(before.SaveIfChanged(path));
    EXPECT_FALSE(before.ObjectClassSettingsChanged);
    // Reading without regard to case would merge keys such as DEPARE and depare, and the count
    // would fall short of the slots.
    EXPECT_EQ(IniFile(path, Qt::CaseSensitive).Keys("4").size(), TObjectClassFlags::kSlotCount);

    ObjectClassSettings after;
    after.LoadAll(path);
    EXPECT_EQ(after[kFull2].Get(kDepthArea), kHide);
    // Had the two depth area keys been merged, the hidden sea class would hide the inland class
    // too, or lose its own value.
    EXPECT_EQ(after[kFull2].Get(kInlandDepthArea), kChartDefault);
    EXPECT_FALSE(after[kFull1].AnySet());
}

TEST(ObjectClassSettings, StoredValuesAreLimited) {
    const TempFolder folder;
    ObjectClassSettings settings;
    // Stored numbers are limited to -1 (hide), 0 (chart default) and 1 (show): 5 becomes 1 and -3
    // becomes -1. Text that is not a number, here "yes", reads as 0.
    settings.LoadAll(folder.Write("ChartSettings.ini", "[2]\r\nADMARE=5\r\nAIRARE=-3\r\nACHBRT=yes\r\n_TEXTS=-1\r\n"));
    EXPECT_EQ(settings[kFull1].Get(1), kShow);
    EXPECT_EQ(settings[kFull1].Get(2), kHide);
    EXPECT_EQ(settings[kFull1].Get(3), kChartDefault);
    EXPECT_EQ(settings[kFull1].Get(504), kHide);
}

TEST(ObjectClassSettings, EachSetIsReadAndWrittenInItsOwnSection) {
    const TempFolder folder;
    const QString path = folder.Write("ChartSettings.ini", "[0]\r\nLIGHTS=1\r\n[Notes]\r\nkept=yes\r\n");
    constexpr int kLights = 75;
    TObjectClassFlags set;
    // Set beforehand so that the first Load has something to clear; with an empty set, a Load that
    // did nothing would pass too.
    set.Set(kLights, kShow);
    ASSERT_TRUE(ObjectClassSettings::Load(set, path, "2"));
    EXPECT_FALSE(set.AnySet()) << "a section that is missing reads as 0";
    ASSERT_TRUE(ObjectClassSettings::Load(set, path, "0"));
    EXPECT_EQ(set.Get(kLights), kShow);

    TObjectClassFlags hidden;
    hidden.Set(kDepthArea, kHide);
    hidden.Set(TObjectClassFlags::kUnknownClass, kHide);
    ASSERT_TRUE(ObjectClassSettings::Save(hidden, path, "3"));
    const IniFile file(path, Qt::CaseSensitive);
    // Every slot is written, whatever its value, so the section holds as many keys as there are
    // slots.
    EXPECT_EQ(file.Keys("3").size(), TObjectClassFlags::kSlotCount);
    EXPECT_EQ(file.ReadString("3", "DEPARE"), "-1");
    EXPECT_EQ(file.ReadString("3", "depare"), "0") << "a 0 is written, not left out";
    EXPECT_EQ(file.ReadString("3", "unkobj"), "-1");
    EXPECT_EQ(file.ReadString("0", "LIGHTS"), "1") << "other sections stay";
    EXPECT_EQ(file.ReadString("Notes", "kept"), "yes");
}

TEST(ObjectClassSettings, AFileThatCannotBeWrittenFailsEverySetAndIsTriedAfterTheNextChange) {
    const TempFolder folder;
    // A folder in the file's place can be neither read nor written.
    const QString path = folder.Path(ObjectClassSettings::kFileName);
    ASSERT_TRUE(QDir().mkpath(path));
    ObjectClassSettings settings;
    settings[kFull1].Set(kDepthArea, kHide);
    EXPECT_FALSE(ObjectClassSettings::Save(settings[kFull1], path, "2"));
    settings.ObjectClassSettingsChanged = true;
    EXPECT_FALSE(settings.SaveIfChanged(path));
    // The mark is lowered even though the write failed. Otherwise each later call would try the
    // same write again; now the next attempt waits until the mark is raised once more.
    EXPECT_FALSE(settings.ObjectClassSettingsChanged);
    EXPECT_TRUE(settings.SaveIfChanged(path)) << "nothing to write until the next change";
    EXPECT_TRUE(QFileInfo(path).isDir());

    TObjectClassFlags untouched;
    // A failed Load must leave the set as it was, unlike a missing section, which resets it and
    // counts as success.
    untouched.Set(kLandmark, kHide);
    EXPECT_FALSE(ObjectClassSettings::Load(untouched, path, "0"));
    EXPECT_EQ(untouched.Get(kLandmark), kHide);
}

TEST(ViewingGroups, EveryClassOfTheTreeHasASwitchAndOnePlace) {
    TMapViewingGroup root;
    FillViewingGroupTree({}, root);
    std::multiset<int> classes;
    CollectClasses(root, classes);
    EXPECT_EQ(classes.size(), 159u);
    for (const int code : classes) {
        EXPECT_EQ(classes.count(code), 1u) << code;
        EXPECT_TRUE(TObjectClassFlags::SlotOf(code)) << code;
    }
    // A hint joins the short names of the group's classes with commas. A group without one gives
    // an empty text, and a code that is not in the tree counts as not shown.
    EXPECT_EQ(root.HintOf(26220), "ACHBRT, ACHARE");
    EXPECT_EQ(root.HintOf(22000), "");
    EXPECT_FALSE(root.IsShown(12345));
}

// Searches depth first and returns a pointer into the tree itself, so the result must not be used
// after the tree is filled again or destroyed. Null means that the code is in no group.
const TMapViewGroupElement* FindElement(const TMapViewingGroup& group, int code) {
    for (const auto& element : group.Elements) {
        if (element.Code == code) return &element;
    }
    for (const auto& child : group.Children) {
        if (const auto* found = FindElement(child, code)) return found;
    }
    return nullptr;
}

TEST(ViewingGroups, ElementsAreNamedByTheirClassesLongNames) {
    TMapViewingGroup root;
    FillViewingGroupTree({}, root);
    const auto* unknown = FindElement(root, TObjectClassFlags::kUnknownClass);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->Name, "Unknwown (54000)");
    ASSERT_TRUE(FindElement(root, kLandmark));
    EXPECT_EQ(FindElement(root, kLandmark)->Name, "Landmark");
}

/// Room for each node's children and classes is taken before they are filled in, so that no sequence grows; the
/// categories 21000 and 22000 take room for four groups and get three.
bool SizedBeforeFilling(const TMapViewingGroup& group) {
    const bool roomy = group.Code == 21000 || group.Code == 22000;
    if (group.Children.capacity() != (roomy ? 4u : group.Children.size())) return false;
    // A sequence of one element proves nothing, because growing from empty can also end with a
    // capacity of one.
    if (group.Elements.size() > 1 && group.Elements.capacity() != group.Elements.size()) return false;
    return std::ranges::all_of(group.Children, SizedBeforeFilling);
}

TEST(ViewingGroups, EachSequenceIsSizedBeforeItIsFilled) {
    TMapViewingGroup root;
    FillViewingGroupTree({}, root);
    EXPECT_TRUE(SizedBeforeFilling(root));
}

TEST(ViewingGroups, HidingAGroupUnticksAllAboveItAndWritesOnlyItsClasses) {
    TObjectClassFlags flags;
    flags.Set(75, kShow);
    TMapViewingGroup root;
    FillViewingGroupTree(flags, root);
    EXPECT_TRUE(root.IsShown());

    root.Hide(22200);
    // Hiding 22200 unticks each group on the way up to the root, code 0, while the sibling 22010
    // and the other branch 30000 stay ticked.
    for (const int code : {22200, 22000, 20000, 0}) EXPECT_FALSE(root.IsShown(code)) << code;
    for (const int code : {22010, 30000}) EXPECT_TRUE(root.IsShown(code)) << code;
    // Changed after the tree was filled, so the tree does not know of it. ApplyTo must write back
    // only the classes touched by Hide or Show, or it would overwrite this value.
    flags.Set(17, kHide);
    root.ApplyTo(flags);
    EXPECT_EQ(flags.Get(kLandmark), kHide);
    EXPECT_EQ(flags.Get(75), kShow);
    EXPECT_EQ(flags.Get(17), kHide);

    // Filling again replaces the old content and takes in the hidden class 17. Its group stays
    // ticked, as one hidden class does not untick a group whose other classes show.
    FillViewingGroupTree(flags, root);
    EXPECT_TRUE(root.IsShown(27010)) << "the other buoys still show";
    root.Show();
    root.ApplyTo(flags);
    // Show on the root reaches all groups, so the hidden landmark and the hidden class 17 both
    // return to the chart default.
    EXPECT_FALSE(flags.AnySet());
}

}  // namespace
}  // namespace kestrova
