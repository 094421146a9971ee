/*
 * Finds colour tokens by name and puts together the built-in palettes. BuiltInPalette reduces the
 * five palettes to three colour schemes, takes the standard palette of the scheme and, for the
 * paper chart, overwrites the tokens that differ there. The tables depend on the numbering of
 * ColourToken and ColourScheme, so a change to either enumeration has to be matched here.
 */
#include "chartengine/portrayal/palette.h"

#include <algorithm>

namespace kestrova {
namespace {

using DayDuskNight = std::array<QRgb, 3>;

// The index of a name is cast to its ColourToken, so the order must be that of the enumeration:
// "CHBLK" at index 2 is token 2. The list also has to fill the array, since names left over would
// be empty and would match the empty name that ReadPen and ReadStep pass for a missing argument.
constexpr std::array<std::string_view, kColourTokenCount> kTokenNames{
    "NODTA", "CURSR", "CHBLK", "CHGRD", "CHGRF", "CHRED", "CHGRN", "CHYLW", "CHMGD", "CHMGF", "CHBRN", "CHWHT", "SCLBR",
    "CHCOR", "LITRD", "LITGN", "LITYW", "ISDNG", "DNGHL", "TRFCD", "TRFCF", "LANDA", "LANDF", "CSTLN", "SNDG1", "SNDG2",
    "DEPSC", "DEPCN", "DEPDW", "DEPMD", "DEPMS", "DEPVS", "DEPIT", "RADHI", "RADLO", "ARPAT", "NINFO", "RESBL", "ADINF",
    "RESGR", "SHIPS", "PSTRK", "SYTRK", "PLRTE", "APLRT", "UINFD", "UINFF", "UIBCK", "UIAFD", "UINFR", "UINFG", "UINFO",
    "UINFB", "UINFM", "UIBDR", "UIAFF", "OUTLW", "OUTLL", "RES01", "RES02", "RES03", "BKAJ1", "BKAJ2", "LAND2",
};

// The colours stand in the order day, dusk, night and are picked by the number of the
// ColourScheme.
struct PaperColour {
    ColourToken token;
    DayDuskNight colours;
};

/// Where the paper chart differs: white deep water, buff land, green foreshore, black line work.
constexpr PaperColour kPaperColours[] = {
    {ColourToken::NODTA, {0xD9D9D4, 0x33393C, 0x121618}}, {ColourToken::CHGRD, {0x33383B, 0x6B7F89, 0x252D31}},
    {ColourToken::CHGRF, {0x858B8F, 0x4C5B63, 0x181E21}}, {ColourToken::CHRED, {0xE0313B, 0x9B3549, 0x390E16}},
    {ColourToken::CHGRN, {0x14A04A, 0x2F8E20, 0x0C3406}}, {ColourToken::CHYLW, {0xFAD91E, 0x8B8B1F, 0x323206}},
    {ColourToken::CHMGD, {0xB92C92, 0x96589A, 0x411247}}, {ColourToken::CHMGF, {0xE3A3D2, 0x6A2A70, 0x2E0D33}},
    {ColourToken::CHBRN, {0xC9AE6E, 0x62532A, 0x261E0C}}, {ColourToken::CHWHT, {0xFFFFFF, 0x8CA6B3, 0x364147}},
    {ColourToken::LITRD, {0xEE3A43, 0x9B3549, 0x390E16}}, {ColourToken::LITGN, {0x22B85A, 0x2F8E20, 0x0C3406}},
    {ColourToken::LITYW, {0xFFCF1F, 0x8B8B1F, 0x323206}}, {ColourToken::ISDNG, {0xB92C92, 0x96589A, 0x411247}},
    {ColourToken::TRFCD, {0xB92C92, 0x96589A, 0x411247}}, {ColourToken::TRFCF, {0xE3A3D2, 0x6A2A70, 0x2E0D33}},
    {ColourToken::LANDA, {0xF7E6A9, 0x4A4126, 0x1B160B}}, {ColourToken::LANDF, {0x96733C, 0x7F5A29, 0x2F1F0A}},
    {ColourToken::CSTLN, {0x1E2224, 0x7A909B, 0x2B3439}}, {ColourToken::SNDG1, {0x4A5257, 0x5D6F78, 0x20272B}},
    {ColourToken::DEPSC, {0x2B5F8F, 0x5C83A3, 0x1E2E3C}}, {ColourToken::DEPCN, {0x6F93AD, 0x41596B, 0x151E25}},
    {ColourToken::DEPDW, {0xFFFFFF, 0x000000, 0x000000}}, {ColourToken::DEPMD, {0xEAF5FB, 0x0C171D, 0x03070A}},
    {ColourToken::DEPMS, {0xC6E5F6, 0x172E40, 0x050E16}}, {ColourToken::DEPVS, {0x9FD2F0, 0x1B3F5C, 0x071727}},
    {ColourToken::DEPIT, {0xB4CC96, 0x2C4630, 0x0E1E12}}, {ColourToken::LAND2, {0xEFDA98, 0x574A28, 0x211A0C}},
};

// The table holds colours without alpha, which would be fully transparent as they stand. This
// turns 0xF7E6A9 into 0xFFF7E6A9.
constexpr QRgb kOpaque = 0xFF000000;

ColourScheme SchemeOf(PaletteIndex index) {
    if (index == PaletteIndex::kNight) return ColourScheme::kNight;
    // The day palette with a black background takes the dusk colours, the one with a white
    // background those of the day.
    const bool dark = index == PaletteIndex::kDusk || index == PaletteIndex::kDayBlackBack;
    return dark ? ColourScheme::kDusk : ColourScheme::kDay;
}

}  // namespace

std::optional<ColourToken> FindColourToken(std::string_view name) {
    // The older names are answered before the search because the table has just one name for a
    // token.
    if (name == "RES04") return ColourToken::BKAJ1;
    if (name == "RES05") return ColourToken::BKAJ2;
    const auto found = std::ranges::find(kTokenNames, name);
    if (found == kTokenNames.end()) return std::nullopt;
    return static_cast<ColourToken>(found - kTokenNames.begin());
}

Palette BuiltInPalette(Presentation presentation, PaletteIndex index) {
    const ColourScheme scheme = SchemeOf(index);
    // Tokens that kPaperColours doesn't list, such as CHBLK, keep their standard colour on the
    // paper chart too.
    Palette palette = StandardPalette(scheme);
    if (presentation == Presentation::kInt1) {
        for (const PaperColour& paper : kPaperColours) {
            palette[paper.token] = kOpaque | paper.colours[static_cast<std::size_t>(scheme)];
        }
    }
    return palette;
}

}  // namespace kestrova
