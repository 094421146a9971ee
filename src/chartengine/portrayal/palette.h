/// The S-52 colour tokens and the palettes that give them their colours.
#pragma once

#include <QRgb>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrova {

/// In the order in which palettes and palette files hold them: the value is the colour index.
// clang-format off
enum class ColourToken : std::uint8_t {
    NODTA, CURSR, CHBLK, CHGRD, CHGRF, CHRED, CHGRN, CHYLW,
    CHMGD, CHMGF, CHBRN, CHWHT, SCLBR, CHCOR, LITRD, LITGN,
    LITYW, ISDNG, DNGHL, TRFCD, TRFCF, LANDA, LANDF, CSTLN,
    SNDG1, SNDG2, DEPSC, DEPCN, DEPDW, DEPMD, DEPMS, DEPVS,
    DEPIT, RADHI, RADLO, ARPAT, NINFO, RESBL, ADINF, RESGR,
    SHIPS, PSTRK, SYTRK, PLRTE, APLRT, UINFD, UINFF, UIBCK,
    UIAFD, UINFR, UINFG, UINFO, UINFB, UINFM, UIBDR, UIAFF,
    OUTLW, OUTLL, RES01, RES02, RES03, BKAJ1, BKAJ2, LAND2,
};
// clang-format on
inline constexpr int kColourTokenCount = 64;

std::string_view ColourTokenName(ColourToken token);
/// Exact, case included. "RES04" and "RES05" are older names of BKAJ1 and BKAJ2.
std::optional<ColourToken> FindColourToken(std::string_view name);

/// The look of the chart: the ECDIS standard, or that of the international paper chart.
enum class Presentation : std::uint8_t { kS52, kInt1 };

/// The five palettes of a presentation. The day, dusk and night schemes use 0, 3 and 4.
enum class PaletteIndex : std::uint8_t { kDay, kDayBlackBack, kDayWhiteBack, kDusk, kNight };
inline constexpr int kPaletteCount = 5;

/// An opaque colour for every token.
struct Palette {
    std::array<QRgb, kColourTokenCount> colours{};

    bool operator==(const Palette&) const = default;
    QRgb operator[](ColourToken token) const { return colours[static_cast<std::size_t>(token)]; }
    QRgb& operator[](ColourToken token) { return colours[static_cast<std::size_t>(token)]; }
};

/// The colours that the engine uses when no palette file gives others.
Palette BuiltInPalette(Presentation presentation, PaletteIndex index);

}  // namespace kestrova
