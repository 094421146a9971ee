/*
 * Turns a chart colour index into one of the eight tokens that instructions may name, or into its
 * palette colour as floats.
 */
#include "aio/aio_manager.h"

namespace kestrova {

std::optional<ColourToken> KetrellAIOManager::S52ColorToken(int colour_index) {
    using enum ColourToken;
    for (const ColourToken token : {CHBLK, CHGRD, CHGRF, CHRED, CHGRN, CHMGD, DEPDW, RESBL}) {
        if (static_cast<int>(token) == colour_index) return token;
    }
    return std::nullopt;
}

std::array<float, 4> KetrellAIOManager::GetS52Color(const Palette& palette, int colour_index) {
    const bool known = colour_index >= 0 && colour_index < kColourTokenCount;
    // The range check guards the array subscript; an unknown index yields 0, whose red, green and
    // blue are all zero.
    const QRgb colour = known ? palette.colours[static_cast<std::size_t>(colour_index)] : 0;
    const auto share = [](int channel) { return static_cast<float>(channel) / 255; };
    return {share(qRed(colour)), share(qGreen(colour)), share(qBlue(colour)), 1};
}

}  // namespace kestrova
