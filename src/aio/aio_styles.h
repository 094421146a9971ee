/// The notices' categories, the seven switches of the overlay, and the fixed pairs of drawing instructions with
/// which a notice's area is drawn.
#pragma once

#include <QString>
#include <optional>

#include "core/colours/palette.h"

namespace kestrova {

/// The classes of the notice overlay.
inline constexpr int kAioNotInForceClass = 21384;   ///< N.I.
inline constexpr int kAioTemporaryClass = 21385;    ///< T
inline constexpr int kAioPreliminaryClass = 21386;  ///< P, or EP when its name holds kAioEarlyMarker
inline constexpr char kAioEarlyMarker[] = "(EP)";

enum class AioCategory { kT, kP, kEP, kNI };

/// Of class 21384 to 21386; any other class is no notice. `name` is its OBJNAM.
std::optional<AioCategory> AioCategoryOf(int class_code, const QString& name);

/// The overlay's options, in the order of the window's boxes. A new view starts with all of them on.
struct AioVisibility {
    bool ShowT = true;
    bool ShowP = true;
    bool ShowEP = true;
    bool ShowNI = true;
    bool ShowAreas = true;     ///< Off together with ShowAreaFill: only the selected notice is drawn.
    bool ShowAreaFill = true;  ///< The highlighted variant of the area pattern.
    bool ShowTexts = true;     ///< Off: only the selected notice is named.

    bool operator==(const AioVisibility&) const = default;
    void SetVisibility(bool t, bool p, bool ep, bool ni, bool areas, bool area_fill, bool texts);
    bool GetLastFlag() const { return ShowTexts; }
    bool Shows(AioCategory category) const;
};

/// One drawing instruction, "SDL(set.NAME;KEY:key="value";...)", as far as the overlay uses them.
struct AioInstruction {
    enum class Kind {
        kAreaPattern,  ///< aio.AP_AOI_NOTICE: the notice pattern over the area, `width` its strength
        kLine,         ///< s52.LS: a solid outline `width` pixels wide
        kSymbol,       ///< s52.QUESMRK1: the question mark at the centre
        kLineSymbol,   ///< s52.LC_QUESMRK1: question marks along the outline
    };
    Kind kind = Kind::kLine;
    int width = 0;
    std::optional<ColourToken> colour;  ///< None for the question marks, which bring their own.

    bool operator==(const AioInstruction&) const = default;
};

/// Nothing for a text that is not one of those instructions.
std::optional<AioInstruction> ParseAioInstruction(QStringView text);

/// The area instruction, then the line instruction.
struct AioStylePair {
    const char* area;
    const char* line;
};

/// The pair for a notice of that class: the variant "3" when Area fill is on or the notice is selected, else "0".
/// A class that is no notice gets the question marks.
AioStylePair AioAreaStyle(int class_code, bool early, bool highlighted);

}  // namespace kestrova
