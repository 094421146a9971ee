#include "mainwindow/panels/key_help_panel.h"

#include <QAction>

#include "core/language/language_file.h"
#include "mainwindow/commands/command_table.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kFirstKey = 2;
constexpr int kKeyBeforeDigits = 14;
constexpr int kLastKey = 31;
constexpr QStringView kSeparator = u"   ";

/// From 1 to 9, then 0.
constexpr Command kDigitCommands[] = {Command::kShow2D,  Command::kWeather, Command::kRadar, Command::kQuery,
                                      Command::kBearing, Command::kArpa1,   Command::kAis,   Command::kRoute,
                                      Command::kTrack,   Command::kSymbol};

}  // namespace

KeyHelpPanel::KeyHelpPanel(PanelHost& host, const CommandTable& commands)
    : FloatingPanel(host, "F1Panel"), commands_(commands), lines_(Named<QGridLayout>("F1Text")) {
    lines_->setVerticalSpacing(2);
    lines_->setHorizontalSpacing(2 * kMargin);
    QVBoxLayout* column = Column({MakeSection("gbF1", "Bruk av tastatur", lines_)});
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    setLayout(column);
}

void KeyHelpPanel::Fill(const LanguageFile& file) {
    // takeAt hands over the layout item but leaves its widget alive, so both are deleted here.
    while (QLayoutItem* item = lines_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    rows_ = 0;
    for (int key = kFirstKey; key <= kLastKey; ++key) {
        if (left_out_.contains(key)) continue;
        AddLine(file.TextOrEnglish("F1Text", QString::number(key)));
        if (key != kKeyBeforeDigits) continue;
        int digit = 0;
        for (const Command command : kDigitCommands) {
            // Runs from 1 to 9, and the tenth command gets (9 + 1) % 10 = 0.
            digit = (digit + 1) % 10;
            const QAction* action = commands_.Action(command);
            // A command that is hidden loses its line, but its digit is still counted, so the
            // others keep theirs.
            if (action->isVisible()) AddLine(QString::number(digit) + kSeparator.toString() + action->toolTip());
        }
        AddLine({});
    }
}

void KeyHelpPanel::AddLine(const QString& line) {
    const qsizetype gap = line.indexOf(kSeparator);
    // A line without the separator, the empty spacer included, spans both columns.
    if (gap < 0) {
        lines_->addWidget(MakeCaption({}, line), rows_++, 0, 1, 2);
        return;
    }
    lines_->addWidget(MakeLabel({}, line.left(gap), TextStyle::kStrong), rows_, 0);
    // The row count moves on with the second label, so both share a row; the separator still in
    // front is trimmed off.
    lines_->addWidget(MakeLabel({}, line.mid(gap).trimmed()), rows_++, 1);
}

}  // namespace kestrova
