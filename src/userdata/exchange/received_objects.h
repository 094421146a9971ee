/// Stores the symbols and lines that another system sends as "$PZWQS" and "$PZWQP" sentences.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

#include "userdata/store/user_database.h"

namespace kestrova {

class Clock;

class ReceivedObjects {
public:
    ReceivedObjects(UserDatabase& database, const Clock& clock) : database_(database), clock_(clock) {}

    /// Takes a sentence as the parser prepares it: blanks between the fields, "0" for an empty one, no checksum.
    void ReceiveRoutePoints(const QByteArray& sentence);

private:
    void TakeSymbol(const QString& sentence, const QStringList& fields);
    void TakePoint(const QStringList& fields);
    void DeleteTemporaryObjects();

    UserDatabase& database_;
    const Clock& clock_;
    std::optional<UserObjectRecord> open_line_;  ///< It takes the points that follow.
    bool open_line_closed_ = false;              ///< Its points enclose an area.
    int open_line_points_ = 0;                   ///< Point sentences since it opened, taken or not: the last number.
};

}  // namespace kestrova
