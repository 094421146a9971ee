/*
 * Derives the colours of the chart's roles, notices, windows and tool bar from one palette and the
 * colour options. The palette's tokens first fill a role table, from which signal tints and notice
 * pairs are taken. Then the ways part: Int1Presentation puts fixed colours over the table and
 * holds them to the chart's brightness, while the other way computes the remaining roles from the
 * palette. The role table is overwritten step by step, so each stage depends on what the stages
 * before it left there.
 */
#include "core/colours/chart_colours.h"

#include "core/colours/colour_maths.h"

namespace kestrova {
namespace {

using enum ColourRole;

/// The role table while it is being derived.
struct Roles {
    // Entries start as invalid QColors. RolesOfPalette fills only some of them; the white, yellow
    // and glyph roles stay invalid until SetInt1Roles or DeriveRoles has run.
    std::array<QColor, kColourRoleCount> colours;

    QColor& operator[](ColourRole role) { return colours[static_cast<std::size_t>(role)]; }
    const QColor& operator[](ColourRole role) const { return colours[static_cast<std::size_t>(role)]; }
};

template <typename T>
T ByScheme(ColourScheme scheme, const T& day, const T& dusk, const T& night) {
    // Whatever is neither day nor dusk takes the night value. All three arguments are worked out
    // before the choice, so each must be valid to compute under every scheme.
    return scheme == ColourScheme::kDay ? day : scheme == ColourScheme::kDusk ? dusk : night;
}

// Several roles may share a token, as kRed, and kDanger do, and still part later: kGreen and
// kTarget both start from ARPAT, but RolesOfPalette rescales kTarget alone.
constexpr std::pair<ColourRole, ColourToken> kChartRoles[] = {
    {kRed, ColourToken::DNGHL},
    {kBlue, ColourToken::UINFB},
    {kGreen, ColourToken::ARPAT},
    {kMagenta, ColourToken::UINFM},
    {kBlack, ColourToken::SNDG2},
    {kOrange, ColourToken::UINFO},
    {kOwnShip, ColourToken::SHIPS},
    {kPastTrack, ColourToken::PSTRK},
    {kSecondaryTrack, ColourToken::SYTRK},
    {kTarget, ColourToken::ARPAT},
    {kMarinerInfo, ColourToken::NINFO},
    {kPrimaryRoute, ColourToken::PLRTE},
    {kOtherRoute, ColourToken::APLRT},
    {kDanger, ColourToken::DNGHL},
    {kLightYellow, ColourToken::LITYW},
    {kLightRed, ColourToken::LITRD},
    {kLightGreen, ColourToken::LITGN},
    {kInfoGreen, ColourToken::UINFG},
    {kScaleBar, ColourToken::SCLBR},
    {kDeepSounding, ColourToken::SNDG1},
    {kShallowSounding, ColourToken::SNDG2},
    {kDeepWater, ColourToken::DEPDW},
    {kChartBlack, ColourToken::CHBLK},
    {kChartWhite, ColourToken::CHWHT},
    {kFaintMagenta, ColourToken::CHMGF},
    {kChartMagenta, ColourToken::CHMGD},
    {kChartYellow, ColourToken::CHYLW},
    {kDarkGrey, ColourToken::CHGRD},
    {kFaintGrey, ColourToken::CHGRF},
    {kCursor, ColourToken::CURSR},
    {kChartGrey, ColourToken::CHGRF},
    {kBlackAdjust, ColourToken::BKAJ2},
    {kInfoText, ColourToken::UINFD},
    {kFaintInfoText, ColourToken::UINFF},
    {kBorder, ColourToken::UIBDR},
    {kReservedBlue, ColourToken::RESBL},
    {kOutline, ColourToken::OUTLW},
    {kVeryShallowWater, ColourToken::DEPVS},
    {kNoData, ColourToken::NODTA},
    {kShallowWater, ColourToken::DEPMS},
    {kChartRed, ColourToken::CHRED},
    {kChartGreen, ColourToken::CHGRN},
};

struct FixedColour {
    ColourRole role;
    // Written without an alpha byte. QColor ignores the alpha of a QRgb and makes the colour
    // opaque, so 0xFEFEFE does not come out transparent.
    QRgb day, dusk, night;
};

// Covers the roles that the palette table leaves out, such as kWhite and the glyph colours, and
// replaces some that it has filled, such as kRed and kTarget. A role missing here keeps its
// palette colour.
constexpr FixedColour kInt1Colours[] = {
    {kWhite, 0xFEFEFE, 0x303030, 0x303030},
    {kRed, 0xFF0000, 0x800000, 0xA00000},
    {kBlue, 0x0000FF, 0x0000B0, 0x0000D0},
    {kGreen, 0x00C000, 0x008000, 0x00A000},
    {kYellow, 0xFFB000, 0xA08000, 0xD0B000},
    {kMagenta, 0xFF00FF, 0x700070, 0x900090},
    {kOrange, 0xFFB000, 0x804000, 0x906000},
    {kGlyphRed, 0xFF0000, 0xB10000, 0xD10000},
    {kGlyphDarkRed, 0x800000, 0x610000, 0x810000},
    {kGlyphYellow, 0xFFFF00, 0xB1B100, 0xD1D100},
    {kGlyphDarkYellow, 0x808000, 0x616100, 0x818100},
    {kGlyphGreen, 0x00FF00, 0x00B100, 0x00D100},
    {kGlyphDarkGreen, 0x008000, 0x006100, 0x008100},
    {kGlyphOutline, 0x000000, 0x000000, 0x000000},
    {kGlyphGrey, 0x808080, 0x616161, 0x818181},
    {kGlyphLightGrey, 0xC0C0C0, 0xC1C1C1, 0xD1D1D1},
    {kGlyphWhite, 0xFEFEFE, 0xB0B0B0, 0xC0C0C0},
    {kGlyphAccent, 0x008080, 0x009090, 0x00A0A0},
    {kGlyphSeaGreen, 0x008040, 0x009048, 0x00A050},
    {kTarget, 0x00A000, 0x007800, 0x008800},
    {kLightYellow, 0xFFF000, 0xA08000, 0xD0B000},
};

Roles RolesOfPalette(const Palette& palette, const ColourOptions& options) {
    Roles c;
    for (const auto& [role, token] : kChartRoles) c[role] = palette[token];
    c[kSeabed] = palette[options.scheme == ColourScheme::kDay ? ColourToken::LANDF : ColourToken::LANDA];
    c[kPink] = QRgb{0xF89A9A};
    c[kSand] = QRgb{0xF0DD73};
    // Done here, before any Tints are built, because the accent is mixed from kTarget and so takes
    // up this correction. With Int1Presentation the accent comes from the uncorrected token, and
    // kTarget itself is replaced by a fixed colour later.
    if (!options.Int1Presentation) {
        const QColor target = c[kTarget];
        c[kTarget] =
            ByScheme(options.scheme, ScaleColour(target, 0.8, 0.9, 0.8), target, ScaleColour(target, 1, 1.1, 1));
    }
    return c;
}

/// The signal colours, each with the dim form that is its ground at dusk and night.
struct Tints {
    explicit Tints(const Roles& c)
        : red(ScaleColour(c[kChartRed], 1.15, 1, 1)),
          yellow(ScaleColour(c[kChartYellow], 1.15, 1.15, 1)),
          green(ScaleColour(c[kChartGreen], 0.8, 1, 0.8)),
          orange(MixColours(red, 0.5, yellow)),
          chart_orange(MixColours(c[kChartRed], 0.5, c[kChartYellow])),
          dim_red(MixColours(c[kChartRed], 0.5, c[kOutline])),
          dim_yellow(MixColours(c[kChartYellow], 0.5, c[kOutline])),
          dim_green(MixColours(green, 0.3, c[kOutline])),
          dim_orange(MixColours(chart_orange, 0.5, c[kOutline])),
          accent(ScaleColour(MixColours(c[kVeryShallowWater], 0.5, c[kTarget]), 0.4, 0.85, 1)) {}

    // The order of declaration is the order of initialisation. The constructor reads red and
    // yellow for orange, green for dim_green and chart_orange for dim_orange, so these must stay
    // ahead of the members that use them.
    QColor red, yellow, green, orange, chart_orange, dim_red, dim_yellow, dim_green, dim_orange, accent;
};

std::array<ColourPair, kNoticeColourCount> NoticeColourPairs(const Roles& c, const Tints& t, bool day) {
    // By day the signal colour is the ground; in the dark it is the text, so that little of it shines.
    const auto signal = [&](const QColor& colour, const QColor& dim) {
        // A ColourPair is text first, then ground. An alarm by day is chart black on red; at dusk
        // and night it is red on dim red.
        return day ? ColourPair{c[kChartBlack], colour} : ColourPair{colour, dim};
    };
    const QColor grey = day ? c[kDarkGrey] : c[kOutline];
    const ColourPair alarm = signal(t.red, t.dim_red);
    const ColourPair warning = signal(t.orange, t.dim_orange);
    const ColourPair caution = signal(t.yellow, t.dim_yellow);
    // By day a flash changes the ground, in the dark only the text, since the dim ground is the
    // same as in the steady pair. The caution flash by day uses the chart yellow unscaled, which
    // already differs from the steady yellow, scaled by 1.15 in red and green.
    const ColourPair alarm_flash = signal(ScaleColour(c[kChartRed], 0.8), t.dim_red);
    const ColourPair warning_flash = signal(ScaleColour(t.chart_orange, 0.8), t.dim_orange);
    const ColourPair caution_flash = signal(ScaleColour(c[kChartYellow], day ? 1 : 0.8), t.dim_yellow);

    std::array<ColourPair, kNoticeColourCount> pairs;
    const auto set = [&pairs](std::initializer_list<NoticeColour> names, const ColourPair& pair) {
        // The enumerator's value is the index into the table. A notice colour that is named in
        // none of the calls below would keep a default pair, so a new one needs a place in them.
        for (const NoticeColour name : names) pairs[static_cast<std::size_t>(name)] = pair;
    };
    using enum NoticeColour;
    set({kAlarm, kAlarmCounter, kAlarmRow}, alarm);
    set({kWarning, kCautionCounter, kWarningRow, kUrgentMessage}, warning);
    set({kMessageCounter, kPanel, kImportantMessage}, caution);
    set({kAlarmFlash}, alarm_flash);
    set({kWarningFlash}, warning_flash);
    set({kPanelFlash}, caution_flash);
    set({kAlarmOnGrey}, {t.red, grey});
    set({kWarningOnGrey}, {t.orange, grey});
    set({kCautionOnGrey}, {t.yellow, grey});
    return pairs;
}

void SetInt1Roles(Roles& c, ColourScheme scheme) {
    for (const FixedColour& fixed : kInt1Colours) c[fixed.role] = ByScheme(scheme, fixed.day, fixed.dusk, fixed.night);
    // Copies from roles that the loop has just set, so it has to follow it. At dusk kDanger and
    // kLightRed both become 0x800000, and kLightGreen becomes 0x008000.
    c[kDanger] = c[kLightRed] = c[kRed];
    c[kLightGreen] = c[kGreen];
}

/// With paper-chart symbols the chart's own-ship and track colours vanish in the dark; there they take the tool
/// bars' accent, as dimmed for the scheme.
void ShowOwnShipInTheDark(Roles& c, ColourScheme scheme) {
    // Relies on kGlyphAccent being final: it copies the value as it stands at the call, and a
    // later change to the accent would not reach these two roles.
    if (scheme != ColourScheme::kDay) c[kOwnShip] = c[kPastTrack] = c[kGlyphAccent];
}

// Reads palette roles and tints and writes the roles that the palette table does not fill. Some
// lines read what earlier ones wrote: kGlyphWhite takes kWhite by day, and kGlyphSeaGreen takes
// kGlyphDarkGreen, so the order matters.
void DeriveRoles(Roles& c, const Tints& t, ColourScheme scheme) {
    const bool day = scheme == ColourScheme::kDay;
    // The dark forms of white and the greys are all scaled from the no-data grey, so a palette
    // that changes this token shifts them together.
    const QColor grey = c[kNoData];
    c[kWhite] = day ? ScaleColour(c[kChartWhite], 1.1) : ScaleColour(grey, 0.2);
    c[kYellow] = day ? ScaleColour(c[kChartYellow], 0.9, 0.8, 0) : t.yellow;
    c[kGlyphRed] = day ? ScaleColour(t.red, 1, 0.9, 0.9) : ScaleColour(t.red, 0.6, 0.4, 0.4);
    c[kGlyphDarkRed] = day ? ScaleColour(t.dim_red, 1.2, 0.7, 0.7) : ScaleColour(t.dim_red, 0.9, 0.2, 0.2);
    c[kGlyphYellow] = day ? ScaleColour(t.yellow, 1, 1, 0.8) : ScaleColour(t.yellow, 0.65, 0.65, 0.3);
    c[kGlyphDarkYellow] = day ? ScaleColour(t.dim_yellow, 1.2, 1.2, 0.6) : ScaleColour(t.dim_yellow, 0.9, 0.9, 0.2);
    c[kGlyphGreen] = day ? ScaleColour(t.green, 0.7, 1, 0.7) : ScaleColour(t.green, 0.2, 0.65, 0.2);
    c[kGlyphDarkGreen] = day ? ScaleColour(t.dim_green, 0.75, 1.4, 0.75) : ScaleColour(t.dim_green, 0.25, 1, 0.25);
    c[kGlyphOutline] = c[kOutline];
    c[kGlyphGrey] = ByScheme(scheme, c[kFaintGrey], ScaleColour(grey, 0.65), ScaleColour(grey, 0.8));
    c[kGlyphLightGrey] = ScaleColour(grey, 1.15);
    c[kGlyphWhite] = day ? c[kWhite] : ScaleColour(grey, 1.05);
    c[kGlyphAccent] = t.accent;
    const double lift = day ? 1.3 : 1.1;
    // The factor 0 takes all red out of the mix, and green and blue are raised alike, more by day
    // than in the dark.
    c[kGlyphSeaGreen] = ScaleColour(MixColours(c[kGlyphDarkGreen], 0.75, t.accent), 0, lift, lift);
}

/// The paper-chart pens are fixed colours, designed for a lit room; in the dark each is held to the brightness of
/// the same pen derived from the chart's own scheme, so that no route, vector or bearing line outshines the chart.
void HoldToChartBrightness(Roles& c, const Palette& palette, const ColourOptions& options) {
    if (options.scheme == ColourScheme::kDay) return;
    // Builds a second role table from the same palette and takes it through DeriveRoles, because
    // the glyph roles, white and yellow would otherwise have no colour to measure against.
    Roles chart = RolesOfPalette(palette, {.scheme = options.scheme, .ecs_new_colors = options.ecs_new_colors});
    DeriveRoles(chart, Tints(chart), options.scheme);
    // Every role is compared with its own counterpart, not with one common limit. The two tables
    // share their indices, so a role has to be filled in both for the comparison to mean anything.
    for (std::size_t role = 0; role < c.colours.size(); ++role)
        c.colours[role] = NoBrighterThan(c.colours[role], RelativeLuminance(chart.colours[role]));
}

WindowColours Int1WindowColours(const Roles& c, const ColourOptions& options) {
    const auto fixed = [&options](QRgb day, QRgb dusk, QRgb night) {
        return QColor(ByScheme(options.scheme, day, dusk, night));
    };
    // Taken as QRgb because ByScheme needs one type for all three values. SetInt1Roles has run by
    // now, so at dusk without ecs_new_colors the text is the fixed kLightYellow, 0xA08000, and not
    // the palette's. kInfoText and kDeepWater are not among the fixed colours and still come from
    // the palette.
    const QRgb dusk_text = c[options.ecs_new_colors ? kInfoText : kLightYellow].rgb();
    const QRgb water = c[kDeepWater].rgb();
    return {.info = {Qt::black, fixed(0xFFFF00, 0x7F7F00, 0xBFBF00)},
            .window = {fixed(0x000000, dusk_text, 0x989898), fixed(0xEBF5FF, water, water)},
            .highlight = {fixed(0x000000, 0x808080, 0xD0D0D0), fixed(0xA6CAF0, 0x303030, 0x505050)},
            .caption = {fixed(0xFFFFFF, 0x808080, 0xD0D0D0), fixed(0x0090B0, 0x004060, 0x006080)},
            .face = fixed(0xC0C0C0, 0x202020, 0x303030),
            .frame = fixed(0x808080, 0x505050, 0x505050),
            .grey_text = fixed(0x909090, 0x505050, 0x707070),
            .link = c[kBlue]};
}

WindowColours DerivedWindowColours(const Roles& c, const Tints& t, const ColourOptions& options) {
    const ColourScheme scheme = options.scheme;
    const bool day = scheme == ColourScheme::kDay;
    const QColor grey = c[kNoData];
    const QColor dusk_text =
        options.ecs_new_colors ? MixColours(ScaleColour(c[kInfoText], 0.8), 0.85, c[kChartYellow]) : c[kLightYellow];
    // Only dusk has a text colour of its own; day and night both use kInfoText. The same text
    // serves the window and the highlight, and in the dark the caption too, so a change here must
    // remain legible on all those grounds.
    const QColor text = ByScheme(scheme, c[kInfoText], dusk_text, c[kInfoText]);
    return {
        .info = {c[kInfoText], day ? t.yellow : t.dim_yellow},
        .window = {text, ScaleColour(c[kDeepWater], 1.05, 1, 1)},
        .highlight = {text, ByScheme(scheme, c[kShallowWater], ScaleColour(grey, 0.4), ScaleColour(grey, 0.45))},
        .caption = {day ? ScaleColour(c[kChartWhite], 1.1) : text,
                    ByScheme(scheme, t.accent, ScaleColour(t.accent, 0.5, 0.5, 0.6),
                             ScaleColour(t.accent, 0.65, 0.65, 0.75))},
        .face = ByScheme(scheme, ScaleColour(grey, 1.35, 1.25, 1.25), ScaleColour(grey, 0.28, 0.25, 0.25),
                         ScaleColour(grey, 0.33, 0.3, 0.3)),
        .frame = day ? c[kFaintGrey] : ScaleColour(c[kFaintGrey], 0.5),
        .grey_text = ScaleColour(grey, ByScheme(scheme, 0.95, 0.65, 0.8)),
        .link = c[kReservedBlue],
    };
}

/// The newer look's accent on the main tool bar, in place of its red.
std::array<QColor, kColourRoleCount> ToolbarInks(const Roles& c, const Roles& chart, const ColourOptions& options) {
    // Starts as a copy of the finished roles, so the tool bar differs from the chart only in the
    // inks set below, and not at all without ecs_new_colors. The changes stay in the copy and do
    // not reach the role table.
    Roles inks = c;
    if (!options.ecs_new_colors) return inks.colours;
    // With Int1Presentation this fixed accent is the one used; otherwise it is replaced by a teal
    // mixed from the palette roles.
    QColor accent = options.scheme == ColourScheme::kNight ? QColor(0x00C0C0) : QColor(0x00A0A0);
    if (!options.Int1Presentation) {
        // The mix reads the table as it stood before the later stages. The red factor of 0 leaves
        // green and blue only, so the 0.7 given for red in the next scaling has nothing to act on.
        const QColor teal = ScaleColour(MixColours(chart[kVeryShallowWater], 0.5, chart[kTarget]), 0, 1, 1);
        const double lift = options.scheme == ColourScheme::kDay ? 0.9 : 1.1;
        accent = ScaleColour(teal, 0.7, lift, lift);
        inks[kGlyphYellow] = ScaleColour(chart[kChartYellow], 1, 1, 0.8);
    }
    inks[kGlyphRed] = accent;
    // The dark yellow glyph becomes the accent at half strength, so the two inks keep one hue
    // under either presentation.
    inks[kGlyphDarkYellow] = ScaleColour(accent, 0.5);
    return inks.colours;
}

}  // namespace

ChartColours::ChartColours(const ColourOptions& options) : ChartColours(StandardPalette(options.scheme), options) {}

ChartColours::ChartColours(const Palette& palette, const ColourOptions& options) : options_(options) {
    Roles roles = RolesOfPalette(palette, options);
    // This copy must be made before the branches below overwrite the roles, since ToolbarInks
    // needs the palette's own colours at the end.
    const Roles chart = roles;
    const Tints tints(roles);
    // Made before the presentation is looked at, so the notices keep the palette's signal colours
    // and the fixed Int1 colours never enter them.
    pairs_ = NoticeColourPairs(roles, tints, options.scheme == ColourScheme::kDay);
    if (options.Int1Presentation) {
        SetInt1Roles(roles, options.scheme);
        // The window colours are taken between the two steps on purpose of order: they need the
        // fixed roles, but are computed before HoldToChartBrightness, so its limit does not apply
        // to them.
        windows_ = Int1WindowColours(roles, options);
        HoldToChartBrightness(roles, palette, options);
        // Comes after the brightness step so that own ship and track copy the accent already held
        // to the chart. Run earlier, they would instead be limited by the palette's own-ship and
        // track colours, which are too dark there.
        ShowOwnShipInTheDark(roles, options.scheme);
    } else {
        DeriveRoles(roles, tints, options.scheme);
        windows_ = DerivedWindowColours(roles, tints, options);
    }
    roles_ = roles.colours;
    toolbar_ = ToolbarInks(roles, chart, options);
}

const QColor& ChartColours::ByNumber(int role) const {
    // A number outside the table, such as -1 or kColourRoleCount, gives the black role rather than
    // reading past the array. The range is tested before the cast, so no invalid ColourRole is
    // formed.
    return (*this)[role >= 0 && role < kColourRoleCount ? static_cast<ColourRole>(role) : kBlack];
}

}  // namespace kestrova
