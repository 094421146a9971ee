/// The stored objects in memory, kept up to date, so that drawing, picking and the danger check never read the disk.
#pragma once

#include <QObject>
#include <map>
#include <vector>

#include "userdata/picture/graded_line.h"
#include "userdata/store/user_database.h"

namespace kestrova {

struct PictureObject {
    UserObjectRecord record;
    GeoPoint start;
    GeoPoint end;
    GeoRect box;  ///< Around all that is drawn of it, but for what is measured in pixels.
    bool has_note = false;

    GradedLine line;                     ///< The points of a track or line, the waypoints of a route.
    bool closed = false;                 ///< A line that encloses an area.
    std::vector<float> depths;           ///< Metres, for each point of a track.
    std::vector<int> great_circle_legs;  ///< Of a route, in order: the waypoint each leaves; the last may have none.
    int last_number = INT16_MIN - 1;     ///< Of its stored points.
};

/// References to objects hold until the database changes.
class UserPicture : public QObject {
    Q_OBJECT

public:
    explicit UserPicture(const UserDatabase& database);

    /// Reads everything anew. False when some of it could not be read.
    bool Reload();

    /// By id.
    const std::map<std::int32_t, PictureObject>& Objects(ObjectKind kind) const;
    std::vector<const PictureObject*> ObjectsIn(ObjectKind kind, const GeoRect& box) const;
    const PictureObject* Find(std::int32_t id) const;

Q_SIGNALS:
    void Changed();

private:
    void Update(const ObjectChanges& changes);
    /// Reads the points from this number on, and keeps what is known of those before it.
    bool Take(const UserObjectRecord& record, int first_changed_point);
    bool TakePoints(PictureObject& object, int first_changed_point) const;

    const UserDatabase& database_;
    std::map<ObjectKind, std::map<std::int32_t, PictureObject>> objects_;
};

}  // namespace kestrova
