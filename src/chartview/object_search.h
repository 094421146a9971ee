/// Finds the chart objects that the operator points at, and reads their files for the object inspector.
#pragma once

#include <QImage>
#include <vector>

#include "chartengine/query/object_description.h"

namespace kestrova {

struct Scene;

/// What the picture shows within `radius` pixels of a position, and the notes that hold there: points first, then
/// lines, then areas.
std::vector<ChartObject> SearchObjects(const Scene& scene, GeoPoint position, int radius);

/// From the first database that holds it.
std::optional<ChartObject> FindObjectByGuid(const ChartDatabases& databases, const ChartObjectId& id);
/// From the first database of that name only: none once that chart is no longer loaded.
std::optional<ChartObject> FindObjectInDatabase(const ChartDatabases& databases, const QString& name,
                                                const ChartObjectId& id);

/// A point's own position; the middle of the box around anything else.
GeoPoint GetObjectPosition(const ChartObject& object);

/// A file of the cell that an object refers to: either a text or a picture.
struct ObjectFile {
    QString name;
    QString text;  ///< Also says so when the file is missing or cannot be read.
    QImage picture;
};

/// The text and picture files that the object's attributes name.
std::vector<ObjectFile> ReadObjectFiles(const ChartObject& object);

}  // namespace kestrova
