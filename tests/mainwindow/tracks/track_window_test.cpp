#include <QComboBox>

#include "core/language/language_file.h"
#include "core/language/message_texts.h"
#include "core/settings/settings.h"
#include "dialogs/tracks/track_dlg.h"
#include "support/test_support.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

TEST(TrackWindow, TheFirstPeriodNamesItsHoursInPlainFigures) {
    TempFolder home;
    home.AddShippedFiles();
    PlainHost host;
    Settings settings;
    const MessageTexts texts;
    TTrackDlg window(host, settings, texts);

    constexpr std::pair<double, const char*> kCases[] = {{0.5, "0.5 hour"}, {1, "1 hour"}, {12, "12 hours"}};
    for (const auto& [hours, caption] : kCases) {
        settings.tracks_hours_option_value = hours;
        window.Translate(LanguageFile(home.Folder(), kEnglish));
        EXPECT_EQ(window.findChild<QComboBox*>("cbTimeLast")->itemText(0), caption);
    }
}

}  // namespace
}  // namespace kestrova
