/*
 * Parses a line-based drawing language into symbols and line shapes, and looks them up by name. A
 * "symbol" or "line" header opens an entry, and the lines after it add to that entry until the
 * next header. Path words go through ReadPath, ReadNumbers and AddPathStep; a reader that returns
 * false sends its line to errors_, and parsing goes on. Order in the source matters, since "use"
 * copies a symbol as it stands at that moment. The free lookups share one built-in library.
 */
#include "chartengine/portrayal/symbol_library.h"

#include <QFile>
#include <QTransform>

namespace kestrova {
namespace {

// One bad item rejects the whole text, but an empty text gives an empty list, which the step Z
// depends on.
std::optional<std::vector<double>> ReadNumbers(QStringView text) {
    std::vector<double> numbers;
    for (const QStringView item : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        numbers.push_back(item.toDouble(&ok));
        if (!ok) return std::nullopt;
    }
    return numbers;
}

// Both the letter and the number of values must match: L10,20 is taken, L10 is refused and leaves
// the path as it was.
bool AddPathStep(char command, const std::vector<double>& n, QPainterPath& path) {
    const auto is = [&](char letter, std::size_t count) { return command == letter && n.size() == count; };
    if (is('M', 2)) {
        path.moveTo(n[0], n[1]);
    } else if (is('L', 2)) {
        path.lineTo(n[0], n[1]);
    } else if (is('H', 1)) {
        path.lineTo(n[0], path.currentPosition().y());
    } else if (is('V', 1)) {
        path.lineTo(path.currentPosition().x(), n[0]);
    } else if (is('Q', 4)) {
        path.quadTo(n[0], n[1], n[2], n[3]);
    } else if (is('C', 6)) {
        path.cubicTo(n[0], n[1], n[2], n[3], n[4], n[5]);
    } else if (is('O', 3) || is('O', 4)) {
        // With three numbers n.back() is n[2], so O0,0,5 is a circle of radius 5; O0,0,5,3 has
        // radii 5 and 3.
        path.addEllipse(QPointF(n[0], n[1]), n[2], n.back());
    } else if (is('A', 5)) {
        // Centre, radius, start angle and sweep. Qt counts degrees anticlockwise from three
        // o'clock, so A0,0,10,0,90 is the upper right quarter of a circle.
        const QRectF circle(n[0] - n[2], n[1] - n[2], 2 * n[2], 2 * n[2]);
        // Without this move, arcTo would draw a line from the current position to the start of the
        // arc.
        path.arcMoveTo(circle, n[3]);
        path.arcTo(circle, n[3], n[4]);
    } else if (is('Z', 0)) {
        path.closeSubpath();
    } else {
        return false;
    }
    return true;
}

// No steps at all is a success with an empty path, which text shapes rely on. A step must not be
// empty, as step[0] is read untested; SplitIntoWords drops empty words.
std::optional<QPainterPath> ReadPath(const QStringList& steps) {
    QPainterPath path;
    for (const QString& step : steps) {
        const auto numbers = ReadNumbers(QStringView(step).mid(1));
        if (!numbers || !AddPathStep(step[0].toLatin1(), *numbers, path)) return std::nullopt;
    }
    return path;
}

std::optional<QPointF> ReadPoint(const QString& word) {
    const auto numbers = ReadNumbers(word);
    if (!numbers || numbers->size() != 2) return std::nullopt;
    return QPointF(numbers->front(), numbers->back());
}

/// Adds a shape whose colour is named by a word.
bool AddShape(SymbolShape::Kind kind, const QString& colour, double size, const QStringList& steps, Symbol& symbol) {
    const auto token = FindColourToken(colour.toStdString());
    const auto path = ReadPath(steps);
    if (!path || (!token && colour != u"OWN")) return false;
    symbol.shapes.push_back({.kind = kind, .colour = token, .size = size, .path = *path});
    return true;
}

// Scales first, then shifts: factor 2 with offset 3,4 takes the point 1,1 to 5,6. Pen widths stay
// as they are, while text height follows the factor. The source's top and spacing are not taken
// over.
void AddCopy(const Symbol& source, QPointF offset, double factor, Symbol& symbol) {
    const QTransform transform(factor, 0, 0, factor, offset.x(), offset.y());
    for (SymbolShape shape : source.shapes) {
        shape.path = transform.map(shape.path);
        shape.text_centre = transform.map(shape.text_centre);
        if (shape.kind == SymbolShape::Kind::kText) shape.size *= factor;
        symbol.shapes.push_back(shape);
    }
}

// Needs at least two words, which the constructor checks before it calls.
bool ReadLineShapeLine(const QStringList& words, LineShape& line) {
    if (words[0] == u"dash" && words.size() == 3) {
        line.dashes.push_back({words[1].toDouble(), words[2].toDouble()});
        return true;
    }
    const auto path = ReadPath(words.mid(2));
    if (words[0] != u"ornament" || !path || path->isEmpty()) return false;
    // Curves are flattened at a larger size, or these small ones would come out as corners.
    constexpr double kMagnification = 3;
    LineShape::Ornament ornament{.at = words[1].toDouble()};
    for (QPolygonF stroke : path->toSubpathPolygons(QTransform::fromScale(kMagnification, kMagnification))) {
        // Back to the real size; the enlargement serves the flattening alone.
        for (QPointF& point : stroke) point /= kMagnification;
        ornament.strokes.push_back(stroke);
    }
    line.ornaments.push_back(ornament);
    return true;
}

}  // namespace

SymbolLibrary::SymbolLibrary(const QString& source) {
    Symbol* symbol = nullptr;
    LineShape* line = nullptr;
    for (const QStringList& words : SplitIntoWords(source)) {
        bool understood = words.size() >= 2;
        if (understood && words[0] == u"symbol") {
            // A std::map keeps its elements in place, so this pointer stays good while entries are
            // added. A repeated name goes on filling the same entry.
            symbol = &symbols_[words[1].toStdString()];
            line = nullptr;
        } else if (understood && words[0] == u"line") {
            line = &lines_[words[1].toStdString()];
            // A missing third word reads as 0, the period of a solid line.
            line->period = words.value(2).toDouble();
        } else if (understood) {
            // An open line comes first, because symbol stays set after a "line" header. Before the
            // first header both are null, and the words end up among the errors.
            understood = line ? ReadLineShapeLine(words, *line) : symbol && ReadSymbolLine(words, *symbol);
        }
        if (!understood) errors_ << words.join(u' ');
    }
}

bool SymbolLibrary::ReadSymbolLine(const QStringList& words, Symbol& symbol) const {
    using enum SymbolShape::Kind;
    const QString& verb = words[0];
    // Read before the verb is known; for fill, body and use this word means something else, and
    // size is left alone.
    const double size = words.value(2).toDouble();
    if (verb == u"fill") return AddShape(kFill, words[1], 0, words.mid(2), symbol);
    if (verb == u"stroke") return AddShape(kStroke, words[1], size, words.mid(3), symbol);
    if (verb == u"dots") return AddShape(kDots, words[1], size, words.mid(3), symbol);
    if (verb == u"body") {
        // The same path twice: the fill, then over it a stroke of width 1 in the colour of the
        // third word.
        return AddShape(kFill, words[1], 0, words.mid(3), symbol) &&
               AddShape(kStroke, words.value(2), 1, words.mid(3), symbol);
    }
    if (verb == u"text") {
        const auto centre = ReadPoint(words.value(3));
        // The centre is tested before the shape is added, so a bad one leaves nothing behind, and
        // shapes.back() below is the new shape.
        if (!centre || !AddShape(kText, words[1], size, {}, symbol)) return false;
        symbol.shapes.back().text = words.mid(4).join(u' ');
        symbol.shapes.back().text_centre = *centre;
        return true;
    }
    if (verb == u"use") {
        const Symbol* source = FindSymbol(words[1].toStdString());
        const auto offset = ReadPoint(words.value(2, "0,0"));
        // The source must stand further up in the text. A symbol may not use itself: AddCopy would
        // append to the very vector it is walking through.
        if (!source || source == &symbol || !offset) return false;
        AddCopy(*source, *offset, words.value(3, "1").toDouble(), symbol);
        return true;
    }
    // The remaining verbs need a point: "top 0,-12 15" puts the topmark 12 pixels above the pivot,
    // leaning 15 degrees.
    const auto point = ReadPoint(words[1]);
    if (point && verb == u"top") {
        symbol.top = *point;
        symbol.top_lean = size;
        return true;
    }
    if (point && verb == u"repeat") {
        symbol.spacing = QSizeF(point->x(), point->y());
        return true;
    }
    return false;
}

// Built on the first call and kept until the program ends, so pointers to its entries may be held.
const SymbolLibrary& SymbolLibrary::BuiltIn() {
    static const SymbolLibrary library(ReadEngineResource("symbols.txt"));
    return library;
}

const Symbol* SymbolLibrary::FindSymbol(std::string_view name) const {
    const auto found = symbols_.find(name);
    return found == symbols_.end() ? nullptr : &found->second;
}

const LineShape* SymbolLibrary::FindLine(std::string_view name) const {
    const auto found = lines_.find(name);
    return found == lines_.end() ? nullptr : &found->second;
}

const Symbol* SymbolNamed(std::string_view name) {
    const Symbol* symbol = SymbolLibrary::BuiltIn().FindSymbol(name);
    // Still null if the library has no "question" either.
    return symbol ? symbol : SymbolLibrary::BuiltIn().FindSymbol("question");
}

const LineShape* LineNamed(std::string_view name) {
    const LineShape* line = SymbolLibrary::BuiltIn().FindLine(name);
    return line ? line : SymbolLibrary::BuiltIn().FindLine("solid");
}

QString ReadEngineResource(const QString& name) {
    QFile file(":/chartengine/" + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

std::vector<QStringList> SplitIntoWords(const QString& source) {
    std::vector<QStringList> lines;
    for (const QString& line : source.split(u'\n')) {
        // Without a # indexOf gives -1, and left(-1) returns the whole line. A # starts a comment
        // wherever it stands, so no word can contain one.
        const QStringList words = line.left(line.indexOf(u'#')).split(u' ', Qt::SkipEmptyParts);
        if (!words.isEmpty()) lines.push_back(words);
    }
    return lines;
}

}  // namespace kestrova
