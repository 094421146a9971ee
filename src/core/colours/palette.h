/// The colours of the S-52 presentation, by token.
#pragma once

#include <QRgb>
#include <array>
#include <cstdint>

#include "core/colours/colour_scheme.h"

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

/// An opaque colour for every token.
struct Palette {
    std::array<QRgb, kColourTokenCount> colours{};

    bool operator==(const Palette&) const = default;
    QRgb operator[](ColourToken token) const { return colours[static_cast<std::size_t>(token)]; }
    QRgb& operator[](ColourToken token) { return colours[static_cast<std::size_t>(token)]; }
};

/// The IHO's figures for an uncalibrated sRGB display. LAND2, for built-up land, is our own.
Palette StandardPalette(ColourScheme scheme);

}  // namespace kestrova
