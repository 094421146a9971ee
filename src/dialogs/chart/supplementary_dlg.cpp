/*
 * Lists the supplementary data sets of each loaded chart database as check boxes with remarks, and
 * passes each click to the map manager. The list is built anew whenever the window is shown, so it
 * follows databases that were loaded or removed meanwhile. After a click the box takes the state
 * that the manager reports, and Switched carries that same state to listeners.
 */
#include "dialogs/chart/supplementary_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "chartview/map_manager.h"
#include "widgets/controls/controls.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr int kRemarksWidth = 380;
constexpr int kIndent = 24;

}  // namespace

TSupplementaryDlg::TSupplementaryDlg(PanelHost& host, MapManager& manager)
    : FloatingWindow(host, "SupplementaryDlg", "Supplementary Data"), manager_(manager), list_(new QWidget) {
    grid_ = new QGridLayout(list_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(2 * kGap);
    QPushButton* close = MakeButton("btnClose", "Close");
    Body()->addWidget(list_);
    Body()->addLayout(ButtonRow({close}));
    SetDefaultButton(close);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(this, &FloatingPanel::Shown, this, &TSupplementaryDlg::Refresh);
}

void TSupplementaryDlg::Refresh() {
    // Taking an item out of the layout hands over its ownership, so the widget and the item are
    // both deleted here. Deleting a box also drops its click connection.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int row = 0;
    for (const ChartDatabasePtr& database : manager_.Databases()) {
        std::vector<TMapSupplementaryData> list;
        manager_.GetSupplementaryData(database->Name(), list);
        // A database without data sets gets no heading, and row does not move.
        if (list.empty()) continue;
        grid_->addWidget(MakeLabel({}, database->Name(), TextStyle::kHeading), row++, 0);
        for (const TMapSupplementaryData& entry : list) {
            // A set without a title is still told apart by its code, for example "Data set 3".
            const QString title = entry.title.isEmpty() ? QString("Data set %1").arg(entry.code) : entry.title;
            QCheckBox* box = MakeCheckBox(QString("ckData%1").arg(entry.code), title);
            box->setChecked(entry.enabled);
            QLabel* remarks = MakeCaption({}, entry.remarks);
            remarks->setWordWrap(true);
            remarks->setContentsMargins(kIndent, 0, 0, kGap);
            // A wrapped text gets the height of its lines at its own width, so that none of it is cut off.
            remarks->setFixedWidth(kIndent + kRemarksWidth);
            remarks->setMinimumHeight(remarks->heightForWidth(remarks->width()));
            grid_->addWidget(box, row++, 0);
            grid_->addWidget(remarks, row++, 0);
            // The name and code are captured by value because the list they come from is gone by
            // the time of a click. Listening to clicked rather than toggled keeps the setChecked
            // below from running this again.
            connect(box, &QCheckBox::clicked, this, [this, box, name = entry.databaseName, code = entry.code](bool on) {
                const bool now_on = manager_.EnableSupplementaryData(name, code, on, true);
                box->setChecked(now_on);
                Q_EMIT Switched(name, code, now_on);
            });
        }
    }
    // Still zero only if no database had an entry.
    if (row == 0) {
        grid_->addWidget(MakeLabel("txNoData", "No loaded chart database offers supplementary data."), 0, 0);
    }
    adjustSize();
}

}  // namespace kestrova
