/*
 * Fills the array of message texts from a fixed table that ties each enumerator to a section, a
 * key and a last-resort wording. Load walks the table and asks the file for each row, so later
 * lookups are plain array reads. A change of language takes effect only through another Load.
 */
#include "core/language/message_texts.h"

#include "core/language/language_file.h"

namespace kestrova {
namespace {

using enum MessageText;

// Whether a '|' in the text stands for a line break or is left as it is.
enum Layout { kBarsBreakLines, kOneLine };

// One text and where to find it. A row that gives only section and key falls back to "!" and has
// its bars turned into line breaks.
struct MessageRow {
    MessageText text;
    const char* section;
    const char* key;
    const char* fallback = "!";
    Layout layout = kBarsBreakLines;
};

// Load stores by the enumerator in the row, so the order of rows is free, but each enumerator
// needs exactly one row.
constexpr MessageRow kMessages[] = {
    {kNoticeOverscale, "Notice", "1"},
    {kNoticeUnderscale, "Notice", "2"},
    {kNoticeLargerScale, "Notice", "3"},
    {kNoticeReplay, "Notice", "4"},
    {kNoticeNotOfficial, "Notice", "5"},
    {kNoticeNoChart, "Notice", "6"},
    {kHintMetres, "AuxText", "1"},
    {kHintMiles, "AuxText", "2"},
    {kReplaceFileQuestion, "AuxText", "3"},
    {kTrackToRouteQuestion, "AuxText", "4"},
    {kDamagedRecord, "AuxText", "5"},
    {kPickArea, "AuxText", "8"},
    {kDeleteRouteQuestion, "AuxText", "9"},
    {kLocalTime, "AuxText", "10"},
    {kCopyRouteQuestion, "AuxText", "13"},
    {kDangersAheadTitle, "AuxText", "14"},
    {kRouteDangersTitle, "AuxText", "15"},
    {kTurnWarning, "AuxText", "16"},
    {kStopMonitoringQuestion, "AuxText", "17"},
    {kStart, "AuxText", "18"},
    {kStop, "AuxText", "19"},
    {kRejoinRouteTitle, "AuxText", "20"},
    {kRejoinRouteQuestion, "AuxText", "21"},
    {kPeerDoesNotAnswer, "AuxText", "28"},
    {kRouteTransferWarning, "AuxText", "29"},
    {kTideButton, "AuxText", "30"},
    {kCurrentSpeed, "AuxText", "31"},
    {kPlannedSpeed, "AuxText", "32"},
    {kFinalWaypoint, "AuxText", "33"},
    {kHintRelativeBearing, "AuxText", "34"},
    {kHintTrueBearing, "AuxText", "35"},
    {kHintWindKnots, "AuxText", "37"},
    {kHintWindMetres, "AuxText", "38"},
    {kRouteSavedAs, "AuxText", "40", "The route has been saved as", kOneLine},
    {kRouteImportedAs, "AuxText", "41", "The route has been imported as", kOneLine},
    {kNoRoutesToImport, "AuxText", "42", "No valid routes were found to import in ", kOneLine},
    {kHintRouteHasDangers, "BtnHint", "23"},
    {kHintRouteIsClear, "BtnHint", "23b"},
    {kSyncUpdateQuestion, "LodexSync", "1", "A chart update has been received, apply it now?"},
    {kSyncUpdateNote, "LodexSync", "2", "Charts may be unavailable for several minutes.", kOneLine},
    {kSyncUpdateNow, "LodexSync", "3", "Update now", kOneLine},
    {kSyncWait, "LodexSync", "4", "Wait 1 hour", kOneLine},
    {kSyncUpdating, "LodexSync", "5", "Charts are being updated. All chart related functions are unavailable.",
     kOneLine},
    {kSyncNoAntigrounding, "LodexSync", "6", "Anti grounding alarm is disabled!", kOneLine},
    {kSyncStarting, "LodexSync", "7", "The chart update will begin shortly, please wait.", kOneLine},
    {kSyncBusyFirstLine, "LodexSync", "8",
     "Charts are being chekced for updates, making this function unavailable right", kOneLine},
    {kSyncBusySecondLine, "LodexSync", "9", "now. Please try again in a couple of minutes.", kOneLine},
    {kSortModified, "ListDlg", "10a", "modified", kOneLine},
    {kSortMapCentre, "ListDlg", "10b", "map center", kOneLine},
};
// A new enumerator without a row, or a row without an enumerator, stops the build. Only the counts
// are compared, so a text entered twice must be watched for by hand.
static_assert(std::size(kMessages) == static_cast<std::size_t>(kCount));

}  // namespace

void MessageTexts::Load(const LanguageFile& file) {
    for (const MessageRow& row : kMessages) {
        QString text = file.TextOrEnglish(row.section, row.key, row.fallback);
        // Done after the lookup, so it covers translated, English and built-in wording alike:
        // "Stop?|Route 5" becomes "Stop?", a line break, a space and "Route 5".
        if (row.layout == kBarsBreakLines) text.replace('|', "\r\n ");
        texts_[static_cast<std::size_t>(row.text)] = text;
    }
}

}  // namespace kestrova
