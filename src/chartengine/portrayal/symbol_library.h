/// Our point symbols, area patterns and line shapes, read from resources/symbols.txt.
#pragma once

#include <QPainterPath>
#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chartengine/portrayal/palette.h"

namespace kestrova {

/// One step in painting a symbol. Lengths are pixels at the normal symbol size, y down, from the pivot.
struct SymbolShape {
    enum class Kind : std::uint8_t { kFill, kStroke, kDots, kText };

    Kind kind = Kind::kFill;
    std::optional<ColourToken> colour;  ///< None: the object's own colours.
    double size = 1;                    ///< Pen width, or height of the text.
    QPainterPath path;
    QString text;  ///< Centred on `text_centre`.
    QPointF text_centre;
};

struct Symbol {
    std::vector<SymbolShape> shapes;
    QPointF top;          ///< Where a topmark stands,
    double top_lean = 0;  ///< and by how many degrees it leans to the right.
    QSizeF spacing;       ///< Of a pattern: the tile, which holds the symbol at its corner and at its middle.
};

/// What repeats along a line. x runs along it and y towards the inside of an area.
struct LineShape {
    struct Dash {
        double from = 0;
        double to = 0;
    };
    struct Ornament {
        double at = 0;
        std::vector<QPolygonF> strokes;
    };

    double period = 0;  ///< 0 for a solid line.
    std::vector<Dash> dashes;
    std::vector<Ornament> ornaments;
};

class SymbolLibrary {
public:
    explicit SymbolLibrary(const QString& source);
    static const SymbolLibrary& BuiltIn();

    const Symbol* FindSymbol(std::string_view name) const;
    const LineShape* FindLine(std::string_view name) const;
    /// The lines of the source that could not be understood.
    const QStringList& Errors() const { return errors_; }

private:
    bool ReadSymbolLine(const QStringList& words, Symbol& symbol) const;

    std::map<std::string, Symbol, std::less<>> symbols_;
    std::map<std::string, LineShape, std::less<>> lines_;
    QStringList errors_;
};

/// From the built-in library. A wrong name gives the question mark, or the solid line.
const Symbol* SymbolNamed(std::string_view name);
const LineShape* LineNamed(std::string_view name);

/// A text file that is compiled into the engine.
QString ReadEngineResource(const QString& name);
/// The words of each line of a table, without comments and empty lines.
std::vector<QStringList> SplitIntoWords(const QString& source);

}  // namespace kestrova
