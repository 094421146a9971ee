/// The font of texts whose columns are made with blanks.
#pragma once

#include <QFont>

namespace kestrova {

inline QFont ListingFont() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(14);
    return font;
}

}  // namespace kestrova
