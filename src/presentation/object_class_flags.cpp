/*
 * Keeps a switch for each known object class, addressed by the numeric code of the class. SlotOf
 * turns a code into its position in kClasses, and the same position in switches_ holds the value,
 * so Get and Set both go through it. The codes have wide gaps, such as from 163 to 300 and from
 * 504 to 17000, which is why they are searched for and not used as an index. The search is binary:
 * a new class must go in at its place by code, or lookups may miss it.
 */
#include "presentation/object_class_flags.h"

#include <algorithm>

namespace kestrova {
namespace {

// In code order, which is also the order of the keys in the file.
constexpr SwitchableClass kClasses[] = {
    {1, "ADMARE"},     {2, "AIRARE"},     {3, "ACHBRT"},     {4, "ACHARE"},     {5, "BCNCAR"},     {6, "BCNISD"},
    {7, "BCNLAT"},     {8, "BCNSAW"},     {9, "BCNSPP"},     {10, "BERTHS"},    {11, "BRIDGE"},    {12, "BUISGL"},
    {13, "BUAARE"},    {14, "BOYCAR"},    {15, "BOYINB"},    {16, "BOYISD"},    {17, "BOYLAT"},    {18, "BOYSAW"},
    {19, "BOYSPP"},    {20, "CBLARE"},    {21, "CBLOHD"},    {22, "CBLSUB"},    {23, "CANALS"},    {24, "CANBNK"},
    {25, "CTSARE"},    {26, "CAUSWY"},    {27, "CTNARE"},    {28, "CHKPNT"},    {29, "CGUSTA"},    {30, "COALNE"},
    {31, "CONZNE"},    {32, "COSARE"},    {33, "CTRPNT"},    {34, "CONVYR"},    {35, "CRANES"},    {36, "CURENT"},
    {37, "CUSZNE"},    {38, "DAMCON"},    {39, "DAYMAR"},    {40, "DWRTCL"},    {41, "DWRTPT"},    {42, "DEPARE"},
    {43, "DEPCNT"},    {44, "DISMAR"},    {45, "DOCARE"},    {46, "DRGARE"},    {47, "DRYDOC"},    {48, "DMPGRD"},
    {49, "DYKCON"},    {50, "EXEZNE"},    {51, "FAIRWY"},    {52, "FNCLNE"},    {53, "FERYRT"},    {54, "FSHZNE"},
    {55, "FSHFAC"},    {56, "FSHGRD"},    {57, "FLODOC"},    {58, "FOGSIG"},    {59, "FORSTC"},    {60, "FRPARE"},
    {61, "GATCON"},    {62, "GRIDRN"},    {63, "HRBARE"},    {64, "HRBFAC"},    {65, "HULKES"},    {66, "ICEARE"},
    {67, "ICNARE"},    {68, "ISTZNE"},    {69, "LAKARE"},    {70, "LAKSHR"},    {71, "LNDARE"},    {72, "LNDELV"},
    {73, "LNDRGN"},    {74, "LNDMRK"},    {75, "LIGHTS"},    {76, "LITFLT"},    {77, "LITVES"},    {78, "LOCMAG"},
    {79, "LOKBSN"},    {80, "LOGPON"},    {81, "MAGVAR"},    {82, "MARCUL"},    {83, "MIPARE"},    {84, "MORFAC"},
    {85, "NAVLNE"},    {86, "OBSTRN"},    {87, "OFSPLF"},    {88, "OSPARE"},    {89, "OILBAR"},    {90, "PILPNT"},
    {91, "PILBOP"},    {92, "PIPARE"},    {93, "PIPOHD"},    {94, "PIPSOL"},    {95, "PONTON"},    {96, "PRCARE"},
    {97, "PRDARE"},    {98, "PYLONS"},    {99, "RADLNE"},    {100, "RADRNG"},   {101, "RADRFL"},   {102, "RADSTA"},
    {103, "RTPBCN"},   {104, "RDOCAL"},   {105, "RDOSTA"},   {106, "RAILWY"},   {107, "RAPIDS"},   {108, "RCRTCL"},
    {109, "RECTRC"},   {110, "RCTLPT"},   {111, "RSCSTA"},   {112, "RESARE"},   {113, "RETRFL"},   {114, "RIVERS"},
    {115, "RIVBNK"},   {116, "ROADWY"},   {117, "RUNWAY"},   {118, "SNDWAV"},   {119, "SEAARE"},   {120, "SPLARE"},
    {121, "SBDARE"},   {122, "SLCONS"},   {123, "SISTAT"},   {124, "SISTAW"},   {125, "SILTNK"},   {126, "SLOTOP"},
    {127, "SLOGRD"},   {128, "SMCFAC"},   {129, "SOUNDG"},   {130, "SPRING"},   {131, "SQUARE"},   {132, "STSLNE"},
    {133, "SUBTLN"},   {134, "SWPARE"},   {135, "TESARE"},   {136, "TS_PRH"},   {137, "TS_PNH"},   {138, "TS_PAD"},
    {139, "TS_TIS"},   {140, "T_HMON"},   {141, "T_NHMN"},   {142, "T_TIMS"},   {143, "TIDEWY"},   {144, "TOPMAR"},
    {145, "TSELNE"},   {146, "TSSBND"},   {147, "TSSCRS"},   {148, "TSSLPT"},   {149, "TSSRON"},   {150, "TSEZNE"},
    {151, "TUNNEL"},   {152, "TWRTPT"},   {153, "UWTROC"},   {154, "UNSARE"},   {155, "VEGATN"},   {156, "WATTUR"},
    {157, "WATFAL"},   {158, "WEDKLP"},   {159, "WRECKS"},   {160, "TS_FEB"},   {161, "ARCSLN"},   {162, "ASLXIS"},
    {163, "NEWOBJ"},   {300, "M_ACCY"},   {301, "M_CSCL"},   {302, "M_COVR"},   {303, "M_HDAT"},   {304, "M_HOPA"},
    {305, "M_NPUB"},   {306, "M_NSYS"},   {307, "M_PROD"},   {308, "M_QUAL"},   {309, "M_SDAT"},   {310, "M_SREL"},
    {311, "M_UNIT"},   {312, "M_VDAT"},   {400, "C_AGGR"},   {401, "C_ASSO"},   {402, "C_STAC"},   {500, "_AREAS"},
    {501, "_LINES"},   {502, "_CSYMB"},   {503, "_COMPS"},   {504, "_TEXTS"},   {17000, "achbrt"}, {17001, "achare"},
    {17002, "canbnk"}, {17003, "depare"}, {17004, "dismar"}, {17005, "resare"}, {17006, "rivbnk"}, {17007, "sistat"},
    {17008, "sistaw"}, {17009, "topmar"}, {17010, "berths"}, {17011, "bridge"}, {17012, "cblohd"}, {17013, "feryrt"},
    {17014, "hrbare"}, {17015, "hrbfac"}, {17016, "lokbsn"}, {17017, "rdocal"}, {17018, "m_nsys"}, {17050, "notmrk"},
    {17051, "wtwaxs"}, {17052, "wtwprf"}, {17053, "brgare"}, {17054, "bunsta"}, {17055, "comare"}, {17056, "hrbbsn"},
    {17057, "lokare"}, {17058, "lkbspt"}, {17059, "prtare"}, {17060, "bcnwtw"}, {17061, "boywtw"}, {17062, "refdmp"},
    {17063, "rtplpt"}, {17064, "termnl"}, {17065, "trnbsn"}, {53351, "region"}, {53352, "_water"}, {53353, "_tapoi"},
    {53354, "_texto"}, {53355, "sl_cov"}, {53357, "rivcnt"}, {53358, "rivadm"}, {54000, "unkobj"},
};

}  // namespace

std::span<const SwitchableClass, TObjectClassFlags::kSlotCount> TObjectClassFlags::Classes() {
    // The span has a fixed extent, so this compiles only while kSlotCount equals the number of
    // rows in kClasses; adding a class means changing both. Some names differ in letter case
    // alone, such as "ACHBRT" for 3 and "achbrt" for 17000, so whoever compares them must respect
    // case.
    return kClasses;
}

std::optional<int> TObjectClassFlags::SlotOf(int code) {
    // Finds the first class whose code is not below the one asked for, which need not be a match.
    // Code 300 is found at slot 163, right after code 163 at slot 162, but 164 lands on that same
    // row for 300.
    const auto* found = std::ranges::lower_bound(kClasses, code, {}, &SwitchableClass::code);
    // A code above 54000 gives the end of the array, which must be ruled out before the code there
    // is read. The second test turns away codes that fall into a gap.
    if (found == std::end(kClasses) || found->code != code) return std::nullopt;
    return static_cast<int>(found - kClasses);
}

ClassSwitch TObjectClassFlags::Get(int code) const {
    const auto slot = SlotOf(code);
    // A code that is not in the list reads as if nobody had switched it, so callers need not check
    // codes first.
    return slot ? switches_[*slot] : ClassSwitch::kChartDefault;
}

void TObjectClassFlags::Set(int code, ClassSwitch value) {
    // An unknown code is dropped without a sign. A caller that has to know whether the value was
    // taken can ask SlotOf, since Get would answer kChartDefault.
    if (const auto slot = SlotOf(code)) switches_[*slot] = value;
}

void ClearObjectClassFlags(TObjectClassFlags& flags) {
    // Assigning a new object resets the whole state at once, so this needs no change when classes
    // are added.
    flags = TObjectClassFlags();
}

bool TObjectClassFlags::AnySet() const {
    // A class that was set back to kChartDefault no longer counts, as only the present values are
    // looked at and not whether Set was ever called.
    return std::ranges::any_of(switches_, [](ClassSwitch value) { return value != ClassSwitch::kChartDefault; });
}

}  // namespace kestrova
