/// The texts of boxes, hints and captions that code shows in the operator's language.
#pragma once

#include <QString>
#include <array>

namespace kestrova {

class LanguageFile;

/// message_texts.cpp gives the section and key of each.
enum class MessageText {
    kNoticeOverscale,
    kNoticeUnderscale,
    kNoticeLargerScale,
    kNoticeReplay,
    kNoticeNotOfficial,
    kNoticeNoChart,
    kHintMetres,
    kHintMiles,
    kReplaceFileQuestion,
    kTrackToRouteQuestion,
    kDamagedRecord,
    kPickArea,
    kDeleteRouteQuestion,
    kLocalTime,
    kCopyRouteQuestion,
    kDangersAheadTitle,
    kRouteDangersTitle,
    kTurnWarning,
    kStopMonitoringQuestion,
    kStart,
    kStop,
    kRejoinRouteTitle,
    kRejoinRouteQuestion,
    kPeerDoesNotAnswer,
    kRouteTransferWarning,
    kTideButton,
    kCurrentSpeed,
    kPlannedSpeed,
    kFinalWaypoint,
    kHintRelativeBearing,
    kHintTrueBearing,
    kHintWindKnots,
    kHintWindMetres,
    kRouteSavedAs,
    kRouteImportedAs,
    kNoRoutesToImport,
    kHintRouteHasDangers,
    kHintRouteIsClear,
    kSyncUpdateQuestion,
    kSyncUpdateNote,
    kSyncUpdateNow,
    kSyncWait,
    kSyncUpdating,
    kSyncNoAntigrounding,
    kSyncStarting,
    kSyncBusyFirstLine,
    kSyncBusySecondLine,
    kSortModified,
    kSortMapCentre,
    kCount,
};

class MessageTexts {
public:
    /// Replaces every text. Until the first call all are empty.
    void Load(const LanguageFile& file);

    const QString& operator[](MessageText text) const { return texts_[static_cast<std::size_t>(text)]; }

private:
    std::array<QString, static_cast<std::size_t>(MessageText::kCount)> texts_;
};

}  // namespace kestrova
