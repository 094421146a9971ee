#include "mainwindow/pages/data_page.h"

#include <QPushButton>
#include <QRadioButton>

#include "core/settings/settings.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr qsizetype kShortestPeerAddress = 10;
constexpr std::size_t kFirstPeerAddress = 5;   // tcp_adr_6
constexpr std::size_t kSecondPeerAddress = 4;  // tcp_adr_5

/// "to " and the other console's name, or its number when it has none.
QString PeerEntry(const QString& name, int number) {
    return "to " + (name.trimmed().isEmpty() ? QString::number(number) : name.trimmed());
}

}  // namespace

DataPage::DataPage(Settings& settings) : SettingsPage("TabData", "Data", settings) {
    const QStringList modes = {" off", "voy", " fld", "max"};
    QComboBox* depth_save = Choice({"cmbDepthSave", {}, "Saving 3D depths"}, modes, settings.DepthSaveMode, [this] {
        const bool was_on = settings_.DepthRecordingOn;
        settings_.DepthRecordingOn = settings_.DepthSaveMode != 0;
        if (was_on && !settings_.DepthRecordingOn) Q_EMIT DepthRecordingStopped();
    });
    setLayout(Column({
        MakeSection("gbDepthSave", "Depths", Form({{MakeCaption("txDepthSave", "Record"), depth_save}})),
        MakeTransfer(),
        kStretch,
    }));
}

/// Only where another console is named: without one there is nobody to send to.
QWidget* DataPage::MakeTransfer() {
    QStringList entries;
    const auto add_peer = [&](std::size_t address, const QString& name, int number, bool second) {
        if (settings_.tcp_adr[address].size() < kShortestPeerAddress) return;
        entries << PeerEntry(name, number);
        to_second_peer_.push_back(second);
    };
    add_peer(kFirstPeerAddress, settings_.export_id, 1, false);
    add_peer(kSecondPeerAddress, settings_.export_id2, 2, true);

    operation_ = MakeComboBox("rgDataData", entries, "Where the routes go");
    all_ = MakeRadioButton("rbDataAll", "All");
    QRadioButton* shown = MakeRadioButton("rbDataShown", "Display selection", "The routes on the chart");
    QPushButton* execute = MakeButton("btnDataExecute", "Execute");
    (settings_.data_selection & kDataSelectShown ? shown : all_)->setChecked(true);
    const auto select = [this, shown] {
        settings_.data_selection =
            (shown->isChecked() ? kDataSelectShown : 0) | (all_->isChecked() ? kDataSelectAll : 0);
        NoteChange();
    };
    connect(all_, &QRadioButton::clicked, this, select);
    connect(shown, &QRadioButton::clicked, this, select);
    connect(execute, &QPushButton::clicked, this, &DataPage::btnDataExecuteClick);

    QWidget* section = MakeSection("gbDataTransfer", "Send routes", Column({operation_, Row({all_, shown}), execute}));
    section->setVisible(!entries.isEmpty());
    return section;
}

void DataPage::btnDataExecuteClick() {
    const int entry = operation_->currentIndex();
    if (entry < 0 || entry >= std::ssize(to_second_peer_)) return;
    settings_.data_operation = DataOperation::kSend;
    Q_EMIT TransferWanted(to_second_peer_[static_cast<std::size_t>(entry)], !all_->isChecked());
}

}  // namespace kestrova
