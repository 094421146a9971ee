#include "chartengine/portrayal/palette.h"

namespace kestrova {
namespace {

using DayDuskNight = std::array<QRgb, 3>;

struct StandardColour {
    std::string_view name;
    DayDuskNight colours;
};

/// The sRGB figures of the IHO colour profile, in token order. LAND2, for built-up land, is our own.
constexpr std::array<StandardColour, kColourTokenCount> kStandardColours{{
    {"NODTA", {0x93AEBB, 0x404D53, 0x171E21}}, {"CURSR", {0xE38039, 0x86491E, 0x301705}},
    {"CHBLK", {0x000000, 0x6B7F89, 0x252D31}}, {"CHGRD", {0x4C5B63, 0x6B7F89, 0x252D31}},
    {"CHGRF", {0x768C97, 0x4C5B63, 0x181E21}}, {"CHRED", {0xEA5471, 0x9B3549, 0x390E16}},
    {"CHGRN", {0x52E83B, 0x2F8E20, 0x0C3406}}, {"CHYLW", {0xE1E139, 0x8B8B1F, 0x323206}},
    {"CHMGD", {0xC045D1, 0x826CA1, 0x411247}}, {"CHMGF", {0xCBA9F9, 0x772782, 0x411247}},
    {"CHBRN", {0xA19653, 0x57502A, 0x211E0C}}, {"CHWHT", {0xC9EDFF, 0x8CA6B3, 0x364147}},
    {"SCLBR", {0xE38039, 0x86491E, 0x301705}}, {"CHCOR", {0xE38039, 0x86491E, 0x301705}},
    {"LITRD", {0xEA5471, 0x9B3549, 0x390E16}}, {"LITGN", {0x52E83B, 0x2F8E20, 0x0C3406}},
    {"LITYW", {0xE1E139, 0x8B8B1F, 0x323206}}, {"ISDNG", {0xC045D1, 0x826CA1, 0x411247}},
    {"DNGHL", {0xEA5471, 0x9B3549, 0x390E16}}, {"TRFCD", {0xC045D1, 0x826CA1, 0x411247}},
    {"TRFCF", {0xCBA9F9, 0x772782, 0x411247}}, {"LANDA", {0xBFBE8F, 0x40402E, 0x17160E}},
    {"LANDF", {0x8D642E, 0x7F5A29, 0x2F1F0A}}, {"CSTLN", {0x4C5B63, 0x6B7F89, 0x252D31}},
    {"SNDG1", {0x768C97, 0x4C5B63, 0x181E21}}, {"SNDG2", {0x000000, 0x8CA6B3, 0x364147}},
    {"DEPSC", {0x4C5B63, 0x6B7F89, 0x252D31}}, {"DEPCN", {0x768C97, 0x4C5B63, 0x181E21}},
    {"DEPDW", {0xC9EDFF, 0x000000, 0x000000}}, {"DEPMD", {0xA7D9FB, 0x0F1B21, 0x03070A}},
    {"DEPMS", {0x82CAFF, 0x1D3246, 0x050E16}}, {"DEPVS", {0x61B7FF, 0x1E4165, 0x071727}},
    {"DEPIT", {0x58AF9C, 0x234C44, 0x0B201C}}, {"RADHI", {0x52E83B, 0x2F8E20, 0x0C3406}},
    {"RADLO", {0x2F8E20, 0x195710, 0x041B02}}, {"ARPAT", {0x2DA879, 0x21825C, 0x052A1B}},
    {"NINFO", {0xE38039, 0x86491E, 0x301705}}, {"RESBL", {0x2E7BFF, 0x1D55B4, 0x051B44}},
    {"ADINF", {0xA5A527, 0x646514, 0x222203}}, {"RESGR", {0x768C97, 0x6B7F89, 0x181E21}},
    {"SHIPS", {0x000000, 0x8CA6B3, 0x364147}}, {"PSTRK", {0x000000, 0x8CA6B3, 0x364147}},
    {"SYTRK", {0x768C97, 0x4C5B63, 0x181E21}}, {"PLRTE", {0xD63F24, 0x952916, 0x330803}},
    {"APLRT", {0xE38039, 0x86491E, 0x301705}}, {"UINFD", {0x000000, 0x8CA6B3, 0x364147}},
    {"UINFF", {0x4C5B63, 0x6B7F89, 0x252D31}}, {"UIBCK", {0xC9EDFF, 0x000000, 0x000000}},
    {"UIAFD", {0x61B7FF, 0x1E4165, 0x071727}}, {"UINFR", {0xEA5471, 0x9B3549, 0x390E16}},
    {"UINFG", {0x52E83B, 0x2F8E20, 0x0C3406}}, {"UINFO", {0xE38039, 0x86491E, 0x301705}},
    {"UINFB", {0x2E7BFF, 0x1D55B4, 0x051B44}}, {"UINFM", {0xC045D1, 0x826CA1, 0x411247}},
    {"UIBDR", {0x4C5B63, 0x6B7F89, 0x252D31}}, {"UIAFF", {0xBFBE8F, 0x7F5A29, 0x442E12}},
    {"OUTLW", {0x000000, 0x000000, 0x000000}}, {"OUTLL", {0x8D642E, 0x40402E, 0x17160E}},
    {"RES01", {0x768C97, 0x4C5B63, 0x181E21}}, {"RES02", {0x768C97, 0x4C5B63, 0x181E21}},
    {"RES03", {0x768C97, 0x4C5B63, 0x181E21}}, {"BKAJ1", {0x0E1315, 0x000000, 0x000000}},
    {"BKAJ2", {0x1C2327, 0x101518, 0x020304}}, {"LAND2", {0xB0A871, 0x4B482C, 0x1C1A0D}},
}};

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
    {ColourToken::DEPIT, {0xB4CC96, 0x2C4630, 0x0E1E12}}, {ColourToken::LAND2, {0xE8CF8B, 0x574A28, 0x211A0C}},
};

constexpr QRgb kOpaque = 0xFF000000;

std::size_t ColumnOf(PaletteIndex index) {
    if (index == PaletteIndex::kNight) return 2;
    return index == PaletteIndex::kDusk || index == PaletteIndex::kDayBlackBack ? 1 : 0;
}

}  // namespace

std::string_view ColourTokenName(ColourToken token) {
    return kStandardColours[static_cast<std::size_t>(token)].name;
}

std::optional<ColourToken> FindColourToken(std::string_view name) {
    if (name == "RES04") return ColourToken::BKAJ1;
    if (name == "RES05") return ColourToken::BKAJ2;
    for (std::size_t i = 0; i < kStandardColours.size(); ++i) {
        if (kStandardColours[i].name == name) return static_cast<ColourToken>(i);
    }
    return std::nullopt;
}

Palette BuiltInPalette(Presentation presentation, PaletteIndex index) {
    const std::size_t column = ColumnOf(index);
    Palette palette;
    for (std::size_t i = 0; i < kStandardColours.size(); ++i) {
        palette.colours[i] = kOpaque | kStandardColours[i].colours[column];
    }
    if (presentation == Presentation::kInt1) {
        for (const PaperColour& paper : kPaperColours) palette[paper.token] = kOpaque | paper.colours[column];
    }
    return palette;
}

}  // namespace kestrova
