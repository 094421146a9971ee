/*
 * Stores marks at a given place or at own ship, and serves the man-overboard key, where a second
 * press within 20 seconds undoes the first. Both ways of marking end in one storing step, which
 * turns the code into a symbol, names some marks and asks for a redraw when hidden marks had to be
 * shown. The undo depends on three things kept together: the id of the last man-overboard mark,
 * the pending flag and the shared countdown.
 */
#include "mainwindow/objects/mark_placer.h"

#include "core/state/own_ship_state.h"
#include "overlays/drawing/user_symbols.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kWithdrawalSeconds = 20;
constexpr double kLeastEventKnots = 0.2;
constexpr int kDepthMarkCode = 81;
constexpr int kBlackDepthMarkCode = 116;
constexpr int kChosenSymbolCode = 999;

struct KeySymbol {
    int key;
    int symbol;
};
// Codes that stand for a key: 120 stores symbol 1. A code that is not listed, other than
// kChosenSymbolCode, is taken as the symbol number itself.
constexpr KeySymbol kKeySymbols[] = {
    {kDepthMarkCode, 0}, {kBlackDepthMarkCode, 0}, {117, 15}, {118, 16}, {120, 1}, {121, 3},
    {122, 30},           {123, kSymbolEvent}};

}  // namespace

std::optional<std::int32_t> MarkPlacer::AddMarkAt(GeoPoint position, int code, int colour,
                                                  std::optional<double> depth) {
    const std::optional<StoredMark> mark = Store(position, code, colour, depth);
    if (!mark) return std::nullopt;
    // A mark whose symbols were hidden is first brought onto the chart, which a window would then cover.
    if (mark->record.name.isEmpty() && !mark->revealed) Q_EMIT ObjectInfoWanted(mark->record.id, 0);
    return mark->record.id;
}

std::optional<MarkPlacer::StoredMark> MarkPlacer::Store(GeoPoint position, int code, int colour,
                                                        std::optional<double> depth) {
    int symbol = code == kChosenSymbolCode ? context_.interaction.SymbolNumber : code;
    for (const KeySymbol& row : kKeySymbols) {
        // Compared with the code, not with the symbol found so far: a chosen symbol whose number
        // is 118 stays 118 and does not become 16.
        if (row.key == code) symbol = row.symbol;
    }
    if (code == kBlackDepthMarkCode) colour = user_colour::kBlack;

    UserObjectRecord mark = UserObjectRecord::Symbol(position, symbol, colour, context_.clock.UtcSeconds());
    if (depth) mark.SetDepthMetres(*depth);
    // A depth of 7.26 becomes "@7.3". A mark that gets its name here is not offered for naming by
    // AddMarkAt.
    if (code == kDepthMarkCode || code == kBlackDepthMarkCode) mark.name = Format("@%.1f", depth.value_or(0));
    if (code == kManOverboardSymbol && colour == user_colour::kRed) mark.name = "MOB";
    if (context_.data.database.AddObject(mark, IdRange::kSymbol) != RecordResult::kOk) return std::nullopt;
    const bool revealed = RevealNewObject(context_.settings, mark);
    if (revealed) context_.requests.RedrawPending.Set();
    return StoredMark{mark, revealed};
}

bool MarkPlacer::IsUnderWay() const {
    return ship_.Sog >= kLeastEventKnots;
}

void MarkPlacer::ServeEventContact(int& countdown) {
    constexpr int kJustPressed = 5;
    const int type = context_.settings.remote_event_type;
    // Only the call that finds 5 places a mark; the calls after it just count from 4 down to 0, so
    // one press gives one mark.
    if (countdown == kJustPressed)
        HandleEventMarkKey(type == 2 || type == 3 ? MarkKey::kEvent : MarkKey::kChosenSymbol);
    if (countdown > 0) --countdown;
}

void MarkPlacer::HandleEventMarkKey(MarkKey key) {
    if (!ship_.OwnShipPlaced) return;
    InteractionState& interaction = context_.interaction;
    Countdown& withdrawal = context_.requests.EventMarkCountdown;
    const GeoPoint here = ship_.OwnShipGeo;
    // A depth not marked valid is passed on as none, so an outdated figure is not stored with the
    // mark.
    const std::optional<double> depth = ship_.DepthValid > 0 ? std::optional<double>(ship_.Depth) : std::nullopt;

    if (key != MarkKey::kManOverboard) {
        const int code = key == MarkKey::kFix ? kSymbolFix : key == MarkKey::kEvent ? kSymbolEvent : kChosenSymbolCode;
        if (AddMarkAt(here, code, user_colour::kYellow, depth)) Q_EMIT OwnPositionMarked();
        return;
    }
    // The pending flag alone is not enough: once the countdown has run out, a press reports a new
    // man overboard and the earlier mark stays.
    if (interaction.EventMarkPending && withdrawal.IsRunning()) {
        withdrawal.Cancel();
        interaction.EventMarkPending = false;
        // The id is cleared as it is used, so a later withdrawal cannot name the same mark again.
        context_.data.database.DeleteUserObject(std::exchange(last_man_overboard_, 0));
        context_.requests.RedrawPending.Set();
        Q_EMIT ManOverboardWithdrawn();
        return;
    }

    // The bearing back to the place is given even when the mark could not be stored.
    const std::optional<StoredMark> mark = Store(here, kManOverboardSymbol, user_colour::kRed, depth);
    last_man_overboard_ = mark ? mark->record.id : 0;
    if (mark) Q_EMIT OwnPositionMarked();
    Q_EMIT ManOverboard(here);
    // Armed even when the mark could not be stored, since the place has been announced and a
    // second press must be able to take that back.
    withdrawal.Arm(kWithdrawalSeconds);
    interaction.EventMarkPending = true;
    context_.requests.RedrawPending.Set();
}

}  // namespace kestrova
