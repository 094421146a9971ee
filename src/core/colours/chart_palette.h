/// The colours of the S-52 presentation, by token.
#pragma once

#include <QRgb>
#include <array>
#include <cstdint>

#include "core/colours/colour_scheme.h"

namespace kestrova {

// clang-format off
/// In the order of the S-52 Presentation Library, which is also the order of the palette files.
enum class ColourToken : std::uint8_t {
    NODTA, CURSR, CHBLK, CHGRD, CHGRF, CHRED, CHGRN, CHYLW, CHMGD, CHMGF, CHBRN, CHWHT,
    SCLBR, CHCOR, LITRD, LITGN, LITYW, ISDNG, DNGHL, TRFCD, TRFCF, LANDA, LANDF, CSTLN,
    SNDG1, SNDG2, DEPSC, DEPCN, DEPDW, DEPMD, DEPMS, DEPVS, DEPIT, RADHI, RADLO, ARPAT,
    NINFO, RESBL, ADINF, RESGR, SHIPS, PSTRK, SYTRK, PLRTE, APLRT, UINFD, UINFF, UIBCK,
    UIAFD, UINFR, UINFG, UINFO, UINFB, UINFM, UIBDR, UIAFF, OUTLW, OUTLL, RES01, RES02,
    RES03, BKAJ1, BKAJ2,
};
// clang-format on
inline constexpr int kColourTokenCount = static_cast<int>(ColourToken::BKAJ2) + 1;

/// One opaque colour for each token.
struct ChartPalette {
    std::array<QRgb, kColourTokenCount> colours{};

    QRgb operator[](ColourToken token) const { return colours[static_cast<std::size_t>(token)]; }
    bool operator==(const ChartPalette&) const = default;
};

/// The IHO's figures for an uncalibrated sRGB display.
ChartPalette StandardPalette(ColourScheme scheme);
/// "NODTA", "CURSR", ...
const char* TokenName(ColourToken token);

}  // namespace kestrova
