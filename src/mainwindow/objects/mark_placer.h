/// Stores the operator's marks: symbols, events, and the place where someone fell overboard.
#pragma once

#include <QObject>

#include "mainwindow/objects/editing_context.h"

namespace kestrova {

struct OwnShipState;

/// The keys that mark own ship's position.
enum class MarkKey {
    kManOverboard,  ///< F10, and the event button.
    kFix,           ///< F11
    kEvent,         ///< F12
    kChosenSymbol,  ///< F8, and Q, F5, F6, F7 and F9.
};

class MarkPlacer : public QObject {
    Q_OBJECT

public:
    MarkPlacer(const EditingContext& context, const OwnShipState& ship) : context_(context), ship_(ship) {}

    /// `code` is a symbol's, or a key's that stands for one. Gives the new id; a failure is shown by the database.
    std::optional<std::int32_t> AddMarkAt(GeoPoint position, int code, int colour, std::optional<double> depth);
    /// A second man overboard while `EventMarkCountdown` runs takes the first one back.
    void HandleEventMarkKey(MarkKey key);
    /// Whether own ship is fast enough for an event to be marked.
    bool IsUnderWay() const;
    /// Once a second, with `DeviceState::RemoteEventCountdown`.
    void ServeEventContact(int& countdown);

Q_SIGNALS:
    /// A mark without a text is offered for naming.
    void ObjectInfoWanted(std::int32_t id, int point_number);
    /// At own ship, by a key: the symbols are to be shown.
    void OwnPositionMarked();
    /// The chart is to stay on this place and give the bearing back to it.
    void ManOverboard(kestrova::GeoPoint position);
    void ManOverboardWithdrawn();

private:
    struct StoredMark {
        UserObjectRecord record;
        bool revealed = false;  ///< Marks of its colour were hidden, and are shown now.
    };
    std::optional<StoredMark> Store(GeoPoint position, int code, int colour, std::optional<double> depth);

    EditingContext context_;
    const OwnShipState& ship_;
    std::int32_t last_man_overboard_ = 0;
};

}  // namespace kestrova
