/*
 * Turns each received sentence into changes of the database. ReceiveRoutePoints decodes and splits
 * a sentence and passes it on by its type: a symbol sentence stores an object or, with the delete
 * code, clears the temporary ones. A stored line stays open in open_line_, and the point sentences
 * that follow are added to it. Any sentence that is not a point closes that line first, so the
 * points must come directly after their line. Each object and each point is stored in its own
 * transaction, so a broken series leaves a shorter line.
 */
#include "userdata/exchange/received_objects.h"

#include "platform/clock.h"
#include "platform/text.h"
#include "userdata/exchange/exchange_fields.h"
#include "userdata/objects/line_store.h"
#include "userdata/objects/path_upkeep.h"

namespace kestrova {
namespace {

/// This code deletes the temporary objects; the codes above it make them.
constexpr int kDeleteCode = 100;
// DeleteTemporaryObjects goes by this range of ids alone, both ends included by name, whatever
// sentence or run made the objects.
constexpr std::int32_t kFirstTemporaryId = 200000;
constexpr std::int32_t kLastTemporaryId = 209999;
// The name is cut out by its column and not taken from the fields, since a name may hold blanks
// and the split would break it up.
constexpr qsizetype kNameOffset = 40;

int ReceivedColour(int index) {
    constexpr int kOwnColour = 10;
    return index == kOwnColour ? kOwnColour : ExchangeColour(index);
}

}  // namespace

void ReceivedObjects::ReceiveRoutePoints(const QByteArray& sentence) {
    const QString text = DecodeExchangeLine(sentence);
    const QStringList fields = text.split(' ', Qt::SkipEmptyParts);
    const ExchangeLine type = ExchangeLineType(fields.value(0));
    if (type == ExchangeLine::kPoint) return TakePoint(fields);
    open_line_.reset();
    if (type == ExchangeLine::kSymbol) TakeSymbol(text, fields);
}

void ReceivedObjects::TakeSymbol(const QString& sentence, const QStringList& fields) {
    const int code = ParseInt(fields.value(1)).value_or(-1);
    if (code == kDeleteCode) return DeleteTemporaryObjects();
    const std::optional<MinutePoint> position = ParsePosition(fields, 3);
    // An unreadable code has become -1 and is dropped here. Codes 0 to 199 remain, without 100:
    // both 37 and 137 give the object of code 37, but 137 gets its id from IdRange::kReceived.
    if (!position || code < 0 || code >= 2 * kDeleteCode) return;

    UserObjectRecord object =
        ObjectOfSymbolCode(code % kDeleteCode, ReceivedColour(LeadingInt(fields.value(2))), *position);
    object.time = static_cast<std::uint32_t>(clock_.UtcSeconds());
    object.name = sentence.mid(kNameOffset).trimmed().left(kMaxObjectNameLength);
    const RecordResult result = database_.Transact([&] {
        const auto rival = database_.ObjectStartingAt(object.kind, object.start);
        // Only an older object of the same kind gives way at this start. One of the same second
        // stays, and the clash is left to OnClash::kMoveNorth.
        if (rival && rival->time < object.time) database_.DeleteUserObject(rival->id);
        database_.AddObject(object, code > kDeleteCode ? IdRange::kReceived : IdRange::kSymbol, OnClash::kMoveNorth);
    });
    if (result != RecordResult::kOk || object.kind != ObjectKind::kLine) return;
    // Copied after the transaction, because TakePoint finds the line again by the id and start
    // that it was stored with.
    open_line_ = object;
    open_line_closed_ = IsAreaCode(code % kDeleteCode);
    open_line_points_ = 0;
}

// Each point sentence has the next number, so a point that cannot be read leaves its gap, as in a file.
void ReceivedObjects::TakePoint(const QStringList& fields) {
    if (!open_line_ || open_line_points_ >= kMaxPointNumber) return;
    const int number = ++open_line_points_;
    const std::optional<MinutePoint> position = ParsePosition(fields, 2);
    if (!position) return;
    database_.Transact([&] {
        // The operator may have changed or deleted the line meanwhile.
        std::optional<UserObjectRecord> line = database_.Object(ObjectKind::kLine, open_line_->id);
        auto points = database_.Points(open_line_->id);
        // A line that has been given another start, or another line that now has the id, takes no
        // more points.
        if (!line || !points || line->start != open_line_->start) return;

        points->push_back(
            LinePointRecord(number, *position, static_cast<std::uint32_t>(clock_.UtcSeconds()), open_line_closed_));
        points->back().object_id = line->id;
        database_.SavePoint(points->back());
        SetMeasures(*line, *points);
        database_.UpdateObject(*line);
    });
}

void ReceivedObjects::DeleteTemporaryObjects() {
    database_.Transact([&] {
        const auto objects = database_.ObjectsWithIds(kFirstTemporaryId, kLastTemporaryId);
        if (!objects) return;
        for (const UserObjectRecord& object : *objects) database_.DeleteUserObject(object.id);
    });
}

}  // namespace kestrova
