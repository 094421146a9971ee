/*
 * Turns a position on the finished picture into the objects around it, and an object into the
 * contents of its files. A search starts from a pixel square around the position, takes the drawn
 * cells that reach into it, queries them with one geographic box and drops points that another
 * cell covers. Lookups by id go through the loaded databases instead and do not depend on the
 * picture.
 */
#include "chartview/object_search.h"

#include <QStringDecoder>
#include <algorithm>

#include "chartengine/portrayal/visibility.h"
#include "chartengine/query/object_query.h"
#include "chartview/scene.h"
#include "platform/text.h"

namespace kestrova {
namespace {

/// National texts come in UTF-16 with a byte-order mark, or in UTF-8; the others in Latin-1.
QString DecodeText(const QByteArray& bytes) {
    // Without a byte-order mark UTF-8 is tried first; a lone 0xE9 byte is an error there, so the
    // whole text is then decoded again as CP1252.
    QStringDecoder decoder(QStringDecoder::encodingForData(bytes).value_or(QStringDecoder::Utf8));
    QString text = decoder(bytes);
    if (decoder.hasError()) text = FromCp1252(bytes);
    return text.remove(u'\r');
}

// An entry comes back even when reading fails, with the reason as its text.
ObjectFile ReadObjectFile(const Cell& cell, const AttributeDescription& attribute) {
    ObjectFile file{attribute.value, {}, {}};
    const std::optional<QByteArray> bytes = cell.File(file.name);
    if (!bytes) {
        file.text = QStringLiteral("This file was not delivered with the chart.");
    } else if (attribute.code != Attribute::PICREP) {
        file.text = DecodeText(*bytes);
    } else if (!file.picture.loadFromData(*bytes)) {
        file.text = QStringLiteral("This picture cannot be shown.");
    }
    return file;
}

}  // namespace

std::vector<ChartObject> SearchObjects(const Scene& scene, GeoPoint position, int radius) {
    if (radius <= 0) return {};
    const Viewport& viewport = scene.picture.viewport;
    const QPoint pixel = Projection(viewport).ToWholePixel(position);
    const QRect square(pixel - QPoint(radius, radius), pixel + QPoint(radius, radius));
    const auto is_wanted = [&](const Feature& feature) {
        // The chart's general notes hang on an area that is never drawn.
        return feature.Class() == ObjectClass::M_NPUB || IsObjectShown(feature, scene.settings, viewport.scale);
    };

    // Unturned, so that the box is no larger on a rotated chart.
    Viewport north_up = viewport;
    north_up.rotation = 0;
    // The square sits around the turned picture's pixel, so it is first shifted to where the same
    // position falls with north up.
    const GeoRect box = north_up.BoxOf(QRectF(square).translated(north_up.ToPixel(position) - pixel));

    std::vector<ChartObject> found;
    for (const DrawnCell& cell : scene.picture.cells) {
        if (!cell.region.intersects(square)) continue;
        for (ChartObject& object : ObjectsInBox(cell.database->Name(), cell.cell, box, is_wanted)) {
            // A point is dropped when another cell shows on top of it. The test compares
            // addresses, so the loop must not copy the cells.
            const DrawnCell* over =
                object.Kind() == Primitive::kPoint ? scene.GetDataSetAt(object.Position()) : nullptr;
            if (!over || over == &cell) found.push_back(std::move(object));
        }
    }
    // Stable, so that objects of one kind keep the order in which the cells gave them.
    std::ranges::stable_sort(found, {}, &ChartObject::Kind);
    return found;
}

std::optional<ChartObject> FindObjectByGuid(const ChartDatabases& databases, const ChartObjectId& id) {
    for (const ChartDatabasePtr& database : databases) {
        if (auto object = FindChartObject(*database, id)) return object;
    }
    return std::nullopt;
}

std::optional<ChartObject> FindObjectInDatabase(const ChartDatabases& databases, const QString& name,
                                                const ChartObjectId& id) {
    const auto database = std::ranges::find(databases, name, &ChartDatabase::Name);
    return database == databases.end() ? std::nullopt : FindChartObject(**database, id);
}

// The middle of a box can lie off the object itself, as with a bent line.
GeoPoint GetObjectPosition(const ChartObject& object) {
    return object.Kind() == Primitive::kPoint ? object.Position() : object.Box().Centre();
}

std::vector<ObjectFile> ReadObjectFiles(const ChartObject& object) {
    std::vector<ObjectFile> files;
    for (const AttributeDescription& attribute : Describe(object).attributes) {
        if (attribute.names_file) files.push_back(ReadObjectFile(*object.cell, attribute));
    }
    return files;
}

}  // namespace kestrova
