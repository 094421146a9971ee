/*
 * Mirrors the content of a NoticeLine in a text box, three counters and a list button. The
 * constructor subscribes to Changed and then draws the current content once, and FitToScreen draws
 * it again, so content reaches the controls through Show alone. Nothing is acknowledged or opened
 * here: clicks leave as signals, and the list's state comes back through SetListShown.
 */
#include "mainwindow/panels/notice_panel.h"

#include "alerts/notice/notice_line.h"
#include "mainwindow/frame/side_panel.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr QSize kTextRoom(SidePanel::kWidth - 2 * kMargin - 2 * kGap, 50);
constexpr int kSmallestText = 11;
constexpr int kTwoLineText = 18;
constexpr char kNoAlerts[] = "No alerts";

QLabel* MakeCounter(const QString& name, const QString& hint) {
    QLabel* counter = MakeLabel(name, {}, TextStyle::kStrong);
    counter->setToolTip(hint);
    counter->setAlignment(Qt::AlignCenter);
    counter->setFrameShape(QFrame::StyledPanel);
    counter->setFixedSize(40, kControlHeight);
    return counter;
}

/// Each counter keeps its kind's colours, so that it is found by colour also while it counts nothing.
void ShowCount(QLabel* counter, int count, NoticeColour colours) {
    counter->setNum(count);
    counter->setEnabled(count > 0);
    SetNoticeColours(counter, colours);
}

/// The largest font up to the wanted size in which the whole text can be read.
QFont FittingFont(const QString& text, int wanted_size) {
    QFont font = FontOf(TextStyle::kStrong);
    // Wanted sizes below 18 are raised to 18, and the search then goes down one pixel at a time. A
    // wanted size of 12 thus starts at 18; if even 11 does not fit, the loop ends with 11 set, and
    // that font is returned.
    for (int size = std::max(wanted_size, kTwoLineText); size >= kSmallestText; --size) {
        font.setPixelSize(size);
        const QRect needed = QFontMetrics(font).boundingRect(QRect({}, kTextRoom), Qt::TextWordWrap, text);
        if (needed.width() <= kTextRoom.width() && needed.height() <= kTextRoom.height()) break;
    }
    return font;
}

}  // namespace

NoticePanel::NoticePanel(const NoticeLine& line)
    : line_(line),
      notice_(MakeLabel("Notice")),
      alarms_(MakeCounter("txAlarmCount", "Alarms")),
      warnings_(MakeCounter("txWarningCount", "Warnings")),
      cautions_(MakeCounter("txCautionCount", "Cautions")),
      list_button_(MakeToggle("btnAlert", "Show", "The list of alerts")) {
    notice_->setAccessibleName("Help / message area");
    notice_->setToolTip("The most urgent alert. Click to acknowledge it");
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    notice_->setFrameShape(QFrame::StyledPanel);
    // The height is fixed, so a long notice gets a smaller font and does not push the counters
    // down.
    notice_->setFixedHeight(kTextRoom.height() + kGap);
    setLayout(Column(
        {notice_, Row({MakeCaption("txAlert", "Alerts"), kStretch, alarms_, warnings_, cautions_, list_button_})}));

    OnClick(notice_, [this] { Q_EMIT NoticeClicked(); });
    // Qt emits clicked for the operator's click but not for setChecked, so SetListShown can set
    // the button without asking for the list again.
    connect(list_button_, &QPushButton::clicked, this, &NoticePanel::ListWanted);
    connect(&line, &NoticeLine::Changed, this, &NoticePanel::Show);
    Show(line.Content());
}

void NoticePanel::SetListShown(bool shown) {
    list_button_->setChecked(shown);
}

void NoticePanel::FitToScreen(int screen_height) {
    constexpr int kTallestShortScreen = 600;
    // A height of 600 counts as short, 601 does not. The content is drawn again afterwards because
    // hiding the title depends on this flag.
    short_screen_ = screen_height <= kTallestShortScreen;
    Show(line_.Content());
}

void NoticePanel::Show(const NoticeContent& content) {
    notice_->setHidden(short_screen_ && content.state == NoticeState::kTitle);
    // With nothing to tell, the box says so: the product's name there would read as a message.
    const bool quiet = content.state == NoticeState::kTitle && content.counts.Total() == 0;
    // The font search runs only when the text differs from what is shown. Carriage returns are
    // dropped, while line feeds inside the text stay and break the line.
    if (const QString text = quiet ? kNoAlerts : content.text.trimmed().remove('\r'); text != notice_->text()) {
        notice_->setFont(FittingFont(text, content.font_size));
        notice_->setText(text);
    }
    // The title stands in the window's own colours: button face and window text.
    notice_->setForegroundRole(QPalette::WindowText);
    content.colours ? SetNoticeColours(notice_, *content.colours) : ResetColours(notice_);
    ShowCount(alarms_, content.counts.alarms, NoticeColour::kAlarmCounter);
    ShowCount(warnings_, content.counts.warnings, NoticeColour::kCautionCounter);
    ShowCount(cautions_, content.counts.cautions, NoticeColour::kMessageCounter);
    list_button_->setEnabled(content.counts.Total() > 0);
}

}  // namespace kestrova
