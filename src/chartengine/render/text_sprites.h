/// Labels and soundings, set once in the size of the picture and then kept.
#pragma once

#include <QFont>
#include <map>

#include "chartengine/portrayal/depth_figure.h"
#include "chartengine/portrayal/instructions.h"
#include "chartengine/render/canvas.h"

namespace kestrova {

QFont ChartFont(double pixel_size, bool italic = false, bool bold = false);

/// The pivot of each is its middle.
class TextSprites {
public:
    struct Lettering {
        Sprite ink;
        Sprite halo;  ///< The ink, spread: where lines give way to the text.
    };

    /// Called before each picture. What the other calls give stays valid until then.
    void Prepare(double magnification);

    const Lettering& LetteringOf(const QString& text, ChartTextStyle style);
    const Sprite& SoundingOf(DepthFigure figure, bool bold, bool italic);

private:
    double magnification_ = 0;
    std::map<std::pair<ChartTextStyle, QString>, Lettering> letterings_;
    std::map<std::tuple<DepthFigure, bool, bool>, Sprite> soundings_;
};

}  // namespace kestrova
