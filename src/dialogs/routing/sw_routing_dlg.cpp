/*
 * Runs the routing window: a stack of graph, tables and request pages between the routing manager,
 * the file exchange and the links to the rest of the program. A request goes out as a file in the
 * exchange folder; answers come back through Outcome, which offers the received route for a free
 * slot, and accepting it makes that slot active and opens its page. The manager owns the wind and
 * wave limits, and two pairs of up-downs mirror them, so code that sets an up-down blocks its
 * signals first. ShownSlot must be right before the tables are painted. Settings load in the
 * constructor and are saved whenever the window hides.
 */
#include "dialogs/routing/sw_routing_dlg.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <cmath>

#include "dialogs/routing/scaled_spin_box.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "weatherrouting/route_summary.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"
#include "widgets/windows/file_chooser.h"
#include "xmlbind/document_files.h"

namespace kestrova {
namespace {

constexpr int kRequestWidth = 337;
constexpr int kRequestHeight = 430;
constexpr int kTableHeight = 332;
constexpr int kInfoSeconds = 60;
constexpr int kLeastSummaryWidth = 231;
// DockToBottom counts at most this much for the leg table; wider contents scroll.
constexpr int kWidestLegTable = 1100;
constexpr int kQuestionSeconds = 300;
constexpr char kLocalFolderName[] = "Routing Pellmast Directory";
// The limits' up-downs: knots, and half metres. Their edits say the limit itself, also none (99) beyond the range.
constexpr int kMostWindPosition = 80;
// With a step of 1 a wind position is the limit in knots itself, which WindLimitChanged relies on
// when it hands the position to the manager.
constexpr double kWindStep = 1;
// Forty positions of half a metre reach 20 m.
constexpr int kMostWavePosition = 40;
constexpr double kWaveStep = 0.5;
/// What the summary's column of the route that the leg table does not show is darkened by, in each of red, green and
/// blue.
constexpr int kOtherRouteShade = 23;
/// Of a leg table cell: true when its value reaches a limit.
constexpr int kLimitMarkRole = Qt::UserRole + 1;

// Read-only, with one whole row selected at a time, so the current row alone says which waypoint
// is meant.
QTableWidget* MakeGrid(const QString& name) {
    auto* grid = Named<QTableWidget>(name);
    StyleTable(grid);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

// The edit may say 99 while the position stands at the top of the range, 80 for wind. Typing is
// shut off so that this text is not read back as a position.
ScaledSpinBox* MakeLimitSpinBox(const QString& name, int most, double step, const char* format) {
    auto* limit = new ScaledSpinBox(name, 0, most, step, format);
    limit->SetTextReadOnly();
    return limit;
}

// Takes the same amount from each channel and stops at 0: 240 becomes 217, and 10 becomes 0.
QColor Shaded(const QColor& colour) {
    return QColor(std::max(colour.red() - kOtherRouteShade, 0), std::max(colour.green() - kOtherRouteShade, 0),
                  std::max(colour.blue() - kOtherRouteShade, 0));
}

/// Wide enough for every column and the scroll bar.
int ContentWidth(const QTableWidget& grid) {
    // The frame counts on both sides, and the scroll bar counts even while it is not showing, so
    // its appearance does not cover the last column.
    int width = 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < grid.columnCount(); ++column) width += grid.columnWidth(column);
    return width;
}

// A straight blend of each channel: share 0 gives the ground, 1 the ink. With 0.35, a ground of
// 1.0 and an ink of 0.0 give 0.65.
QColor Mixed(const QColor& ground, const QColor& ink, double share) {
    return QColor::fromRgbF(static_cast<float>(ground.redF() * (1 - share) + ink.redF() * share),
                            static_cast<float>(ground.greenF() * (1 - share) + ink.greenF() * share),
                            static_cast<float>(ground.blueF() * (1 - share) + ink.blueF() * share));
}

}  // namespace

// Picks the folder in three steps: the one from the settings, then the mapped C drive's folder if
// it exists, then the local one, which is created. `local` comes back true for the last, and for a
// configured path that contains the local folder's name in any case; CreateRequestFile then looks
// for demonstration answers.
QString ResolveExchangeFolder(const QString& pellmast_dir, const RoutingPlaces& places, bool& local) {
    const auto on_drive = [&places](QString path) {
        // Slashes are turned first, so that what follows the drive fits the mapped path: with D
        // mapped to "/mnt/d", "d:\x" becomes "/mnt/d/x". The keys of `drives` must be capital
        // letters. A drive without a mapping keeps its letter, and only its slashes change.
        path.replace('\\', '/');
        if (path.size() >= 2 && path[1] == ':' && path[0].isLetter()) {
            const auto drive = places.drives.find(path[0].toUpper().toLatin1());
            if (drive != places.drives.end()) path = drive->second + path.mid(2);
        }
        return path;
    };
    if (!pellmast_dir.isEmpty()) {
        local = pellmast_dir.contains(kLocalFolderName, Qt::CaseInsensitive);
        return on_drive(pellmast_dir);
    }
    local = false;
    // Without a mapping for C the path would keep its drive letter, so the folder is not looked
    // for at all.
    if (places.drives.contains('C')) {
        QString box = on_drive("C:\\Pellmast\\Routing");
        if (QFileInfo(box).isDir()) return box;
    }
    local = true;
    // Makes missing parent folders too, and does nothing when the folder is already there.
    QDir().mkpath(places.local_exchange);
    return places.local_exchange;
}

// Keeps a name in one piece, so that a separator in it does not point into another folder: "A/B"
// becomes "A-B".
QString SafeFileNamePart(QString text) {
    text.replace('/', '-').replace('\\', '-');
    return text;
}

TSWRoutingDlg::TSWRoutingDlg(PanelHost& host, SWRoutingManager& manager, RoutingExchange& exchange,
                             RoutingPlaces places, RoutingWindowLinks links)
    : FloatingWindow(host, "SWRoutingDlg", "SeaWare Routing"),
      manager_(manager),
      exchange_(exchange),
      places_(std::move(places)),
      links_(std::move(links)) {
    PageControlMain = Named<QStackedWidget>("PageControlMain");
    // The pages come before LoadSettings below, which writes to the request page and to the limit
    // up-downs of both other pages.
    TabSheetTable = MakeTablePage();
    TabSheetRequest = new RoutingRequestPage;
    connect(TabSheetRequest, &RoutingRequestPage::SendClicked, this, &TSWRoutingDlg::btnReqSendClick);
    connect(TabSheetRequest, &RoutingRequestPage::CancelClicked, this, &QWidget::hide);
    TabSheetGraph = new RouteGraphPage(host, manager_,
                                       {.today = [this] { return links_.now().date(); },
                                        .screens_folder = places_.screens_folder,
                                        .time_markers =
                                            [this](std::optional<DayCount> time) {
                                                if (links_.time_markers) links_.time_markers(time);
                                            },
                                        .info = [this](const QString& line1, const QString& line2,
                                                       int seconds) { ShowInfoMessage(line1, line2, seconds); },
                                        .page_active = [this] { return IsGraphPageActive(); },
                                        .video_return = links_.video_return},
                                       MakeGraphBottom());
    PageControlMain->addWidget(TabSheetGraph);
    PageControlMain->addWidget(TabSheetTable);
    PageControlMain->addWidget(TabSheetRequest);
    // The window takes the size of the page it shows: the request page stays small beside the wide graph.
    const auto fit_page = [this] {
        // A page with the Ignored policy drops out of the stack's size hint. Otherwise the hint
        // would be that of the largest page, whichever one is shown.
        for (int page = 0; page < PageControlMain->count(); ++page) {
            const bool shown = page == PageControlMain->currentIndex();
            PageControlMain->widget(page)->setSizePolicy(shown ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                                         shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        }
    };
    connect(PageControlMain, &QStackedWidget::currentChanged, this, fit_page);
    PageControlMain->setCurrentWidget(TabSheetRequest);
    fit_page();
    Body()->addWidget(PageControlMain);

    LoadSettings();
    // Replaces the folder that LoadSettings worked out with the one the exchange holds, so both
    // use the same. LocalExchangeFolder stays as LoadSettings set it.
    exchange_folder_ = exchange_.Folders().exchange;
    // The callback holds `this`, so the exchange may call it only while the window lives.
    exchange_.outcome = [this](const ExchangeOutcome& outcome) { Outcome(outcome); };
    connect(this, &FloatingPanel::Shown, this, [this] {
        if (links_.shown_changed) links_.shown_changed(true);
    });
    // Runs on every way of closing, also the hide after a request is sent. The markers go too,
    // since they belong to the row or cursor of a window no longer seen.
    connect(this, &FloatingPanel::Hidden, this, [this] {
        if (links_.time_markers) links_.time_markers(std::nullopt);
        if (links_.shown_changed) links_.shown_changed(false);
        SaveSettings();
    });
}

QWidget* TSWRoutingDlg::MakeTablePage() {
    sgRouteSum = MakeGrid("sgRouteSum");
    sgRouteTab = MakeGrid("sgRouteTab");
    // The officer may drag the columns; SaveTablesToFile writes them in the order shown.
    sgRouteTab->horizontalHeader()->setSectionsMovable(true);
    // A cell that reaches a limit keeps its colour in the selected row, so that the row still shows what it exceeds.
    sgRouteTab->setItemDelegate(new StateClearingDelegate(kLimitMarkRole, QStyle::State_Selected, sgRouteTab));
    connect(sgRouteTab, &QTableWidget::currentCellChanged, this, [this](int row) {
        // The signal also comes while the code fills the table, even before the window shows.
        // Markers move only for a table that is on screen, and ShowRouteTables sets them itself
        // after showing. A negative time moves nothing.
        if (!isVisible() || PageControlMain->currentWidget() != TabSheetTable || sgRouteTab->rowCount() < 1) return;
        const DayCount time = manager_.GetWaypointTime(row);
        if (time >= 0) ShowPositionsAt(time);
    });

    udWindAlarm = MakeLimitSpinBox("udWindAlarm", kMostWindPosition, kWindStep, "%.0f kn");
    udWaveAlarm = MakeLimitSpinBox("udWaveAlarm", kMostWavePosition, kWaveStep, "%.01f m");
    // The last argument says which page's up-down moved: false for the tables, true for the graph.
    // The handler sets the other one and refreshes the page concerned.
    connect(udWindAlarm, &QSpinBox::valueChanged, this, [this](int position) { WindLimitChanged(position, false); });
    connect(udWaveAlarm, &QSpinBox::valueChanged, this, [this](int position) { WaveLimitChanged(position, false); });
    PanelRtSumBottom = Named<QWidget>("PanelRtSumBottom");
    PanelRtSumBottom->setLayout(Row({MakeCaption("lblWindAlarm", "Wind limit"), udWindAlarm,
                                     MakeCaption("lblWaveAlarm", "Wave limit"), udWaveAlarm, kStretch}));
    PanelRtSumBottom->hide();

    sbTableLimits = MakeToggle("sbTableLimits", "Limits", "Wind and wave limits");
    btnGraph = MakeButton("btnGraph", "Graph", "The weather along the route");
    connect(btnGraph, &QPushButton::clicked, this, &TSWRoutingDlg::btnGraphClick);
    btnTabSave = MakeButton("btnTabSave", "Save...", "Save the tables as a CSV file");
    auto* btnTabClose = MakeButton("btnTabClose", "Close");
    connect(sbTableLimits, &QPushButton::toggled, this, [this](bool down) { LimitsClicked(down); });
    connect(btnTabSave, &QPushButton::clicked, this, [this] { btnTabSaveClick(); });
    connect(btnTabClose, &QPushButton::clicked, this, [this] { hide(); });

    auto* summary = Named<QWidget>("PanelRouteSummary");
    summary->setLayout(Column({sgRouteSum}));
    auto* page = Named<QWidget>("TabSheetTable");
    // The summary keeps the width that FillSummaryTable gives it, and the stretch below hands all
    // remaining width to the leg table.
    summary->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    QHBoxLayout* grids = Row({summary, sgRouteTab});
    grids->setStretch(1, 1);
    page->setLayout(
        Column({grids, PanelRtSumBottom, Row({sbTableLimits, btnGraph, kStretch, btnTabSave, btnTabClose})}));
    return page;
}

// Builds the graph page's own limit controls. They are separate widgets from those of the tables
// page, kept equal by the change handlers and LimitsClicked.
QWidget* TSWRoutingDlg::MakeGraphBottom() {
    udGWindAlarm = MakeLimitSpinBox("udGWindAlarm", kMostWindPosition, kWindStep, "%.0f kn");
    udGWaveAlarm = MakeLimitSpinBox("udGWaveAlarm", kMostWavePosition, kWaveStep, "%.01f m");
    connect(udGWindAlarm, &QSpinBox::valueChanged, this, [this](int position) { WindLimitChanged(position, true); });
    connect(udGWaveAlarm, &QSpinBox::valueChanged, this, [this](int position) { WaveLimitChanged(position, true); });
    PanelGraphLimits = Named<QWidget>("PanelGraphLimits");
    PanelGraphLimits->setLayout(
        Row({MakeCaption("lblGWindAlarm", "Wind"), udGWindAlarm, MakeCaption("lblGWaveAlarm", "Waves"), udGWaveAlarm}));
    PanelGraphLimits->hide();
    sbGraphLimits = MakeToggle("sbGraphLimits", "Limits", "Wind and wave limits");
    connect(sbGraphLimits, &QPushButton::toggled, this, [this](bool down) { LimitsClicked(down); });
    auto* btnTables = MakeButton("btnTables", "Tables", "The route summary and the leg table");
    connect(btnTables, &QPushButton::clicked, this, &TSWRoutingDlg::btnTablesClick);
    auto* buttons = Named<QWidget>("PanelGraphButtons");
    buttons->setLayout(Row({btnTables, sbGraphLimits, kStretch}));
    auto* bottom = Named<QWidget>("PanelGraphLeftBottom");
    bottom->setLayout(Column({PanelGraphLimits, buttons}));
    // The page puts its save button in the row of buttons.
    return bottom;
}

void TSWRoutingDlg::btnTablesClick() {
    ShowRouteTables();
}

void TSWRoutingDlg::btnGraphClick() {
    ShowGraphPage();
}

bool TSWRoutingDlg::IsGraphPageActive() const {
    return isVisible() && PageControlMain->currentWidget() == TabSheetGraph;
}

// The page is refreshed last, when the window is shown and docked: only then does
// IsGraphPageActive answer true and the graph have its final width.
void TSWRoutingDlg::ShowGraphPage() {
    // Asked before the page changes, since the answer comes from the page that is current.
    // DockToBottom needs to know that the window was small.
    const bool from_request = IsRequestPageActive();
    PageControlMain->setCurrentWidget(TabSheetGraph);
    if (links_.chart_redraw) links_.chart_redraw();
    show();
    DockToBottom(from_request);
    TabSheetGraph->Refresh();
}

bool TSWRoutingDlg::IsRequestPageActive() const {
    return PageControlMain->currentWidget() == TabSheetRequest;
}

// Works as a toggle: an open window closes, whichever page it shows. Otherwise the route data
// decides between the tables and an empty request.
void TSWRoutingDlg::btnSWRoutingClick() {
    if (isVisible()) return hide();
    manager_.HasRouteData(0) ? ShowRouteTables() : ShowRequestPage();
}

void TSWRoutingDlg::ShowRequestPage() {
    PageControlMain->setCurrentWidget(TabSheetRequest);
    TabSheetRequest->Prepare(links_.now(), links_.current_route().name);
    // The request is for this ship: her draught is the console's, not one that the page kept from another voyage.
    constexpr double kTenths = 10;
    // The console gives tenths of a metre: 85 is entered as 8.5 m. With no link or a reading of 0
    // the field keeps what it had.
    const int draught = links_.draught_tenths ? links_.draught_tenths() : 0;
    if (draught > 0) TabSheetRequest->TakeDraught(draught / kTenths);
    // Lifts any minimum size set before, so that the window can shrink from the wide pages to this
    // one. The constants below are floors for a small size hint.
    setMinimumSize(0, 0);
    resize(std::max(kRequestWidth, sizeHint().width()), std::max(kRequestHeight, sizeHint().height()));
    show();
}

RoutingRequestForm TSWRoutingDlg::RequestForm() const {
    return TabSheetRequest->RequestForm();
}

// Works only from the visible request page with a known folder. `path` is set just for an ordinary
// request; a demonstration answer leaves it as it was. The exchange is told the id only after the
// file that carries it is in the folder.
bool TSWRoutingDlg::CreateRequestFile(QString& path) {
    if (exchange_folder_.isEmpty() || !isVisible() || !IsRequestPageActive()) return false;
    const RoutingRequestForm form = RequestForm();
    QString id = NewRequestId();
    // A demonstration answer, too, is for a route of at least two waypoints.
    const R_typ& route = links_.current_route();
    if (!route.IsStored() || route.Count() < 2) return false;
    // In the local folder a known route name can be answered from stored files instead of a
    // written request.
    if (LocalExchangeFolder) {
        struct DemoCase {
            const char* name;
            const char* evaluated;
            const char* target_time;
        };
        static constexpr DemoCase kCases[] = {
            {"Case2 South Africa-Australia", "1dcbaa32-b79e-3e78-48f4-3d31c3577f6f",
             "d9239d8f-23dd-3372-cfa4-d7983458554f"},
            {"Case1 EU-US", "d94bd7b8-e510-8056-f340-4b34190968e3", "d69f2525-736c-65d2-4b2d-32fd3971926c"},
            {"Europa - USA 4", nullptr, "89affa7f-3d8c-153b-a771-0b2d6416fbab"},
        };
        // The first name contained in the route's name wins. Only priorities 0 and 1 have stored
        // answers: with priority 2, or "Europa - USA 4" with priority 0, `chosen` is null, the new
        // id stays, and the code goes on to an ordinary request unless files of that id exist.
        for (const DemoCase& demo : kCases) {
            if (!form.route_name.contains(demo.name, Qt::CaseInsensitive)) continue;
            const int item = static_cast<int>(form.priority);
            const char* chosen = item == 0 ? demo.evaluated : item == 1 ? demo.target_time : nullptr;
            if (chosen) id = chosen;
            break;
        }
        const QString demo = QDir(places_.demo_folder).filePath(id);
        if (QFileInfo::exists(demo + ".prc")) {
            const auto copy = [this](const QString& from) {
                const QString to = QDir(exchange_folder_).filePath(QFileInfo(from).fileName());
                // QFile::copy does not overwrite, so an earlier run's copy has to go first.
                QFile::remove(to);
                return QFile::copy(from, to);
            };
            // The .prc file goes first, then the id is noted, then the .rsp file is copied, so the
            // exchange knows the request before its answer appears. A missing .rsp counts as a
            // failure.
            if (!copy(demo + ".prc") || !QFileInfo::exists(demo + ".rsp")) return false;
            exchange_.NoteRequestSent(id);
            return copy(demo + ".rsp");
        }
    }
    const std::unique_ptr<routing::Request> request =
        BuildRoutingRequest(form, links_.current_route(), id, links_.now().date());
    if (!request) return false;
    path = QDir(exchange_folder_).filePath(id + ".req");
    // A file that could not be written returns here, before the exchange notes a request that was
    // never sent.
    if (!SaveUtf16File(path, PrintRoutingRequest(*request), FileAccess::kShared)) return false;
    exchange_.NoteRequestSent(id);
    return true;
}

// The window closes whether or not the request went out; the message tells which. Closing also
// stores what was typed, through the Hidden handler.
void TSWRoutingDlg::btnReqSendClick() {
    QString path;
    if (CreateRequestFile(path)) {
        ShowInfoMessage("Request has been created and sent to SeaWare.",
                        "You will receive the response in a few minutes.", kInfoSeconds);
    } else {
        ShowInfoMessage("Request was not saved successfully", {}, kInfoSeconds);
    }
    hide();
}

// Does nothing while the settings leave routing disabled, or while the caller reports the panel
// busy. Results arrive through Outcome.
void TSWRoutingDlg::CheckForResponses(bool panel_busy) {
    if (!RoutingEnabled || panel_busy) return;
    exchange_.CheckForResponses(links_.list_defaults(), links_.now().date());
}

// A failure is only reported. Otherwise the id and name are kept in members, because the "yes"
// answer comes later and SelectReceivedRoute reads them from there.
void TSWRoutingDlg::Outcome(const ExchangeOutcome& outcome) {
    if (outcome.kind == ExchangeOutcome::Kind::kFailed) return ShowInfoMessage(outcome.message, {}, kInfoSeconds);
    ImportedRouteId = outcome.route_id;
    ImportedRouteName = outcome.route_name;
    const QString line1 = Format("Route '%s'", ImportedRouteName);
    const int slot = links_.free_route_slot();
    // Slot 0 means that neither slot is free, so the route is announced without a question.
    if (slot == 0) {
        links_.show_message({.line1 = line1, .line2 = "received from SeaWare.", .countdown = kInfoSeconds});
        return;
    }
    links_.show_message({.line1 = line1,
                         .line2 = slot == 1 ? "received from SeaWare. Select this route as primary now?"
                                            : "received from SeaWare. Select this route as secondary now?",
                         .countdown = kQuestionSeconds,
                         .yes = [this] { SelectReceivedRoute(); }});
}

// Runs when the question is answered, which may be minutes after it was asked. The free slot is
// therefore asked for again, and nothing happens if none is left. If another route came in
// meanwhile, the members name that later one.
void TSWRoutingDlg::SelectReceivedRoute() {
    if (ImportedRouteId == 0) return;
    const int slot = links_.free_route_slot();
    if (slot == 0) return;
    // The route must be in the slot before SelectRouteSlot, which hides the window when the slot
    // has no data.
    links_.select_route(slot, ImportedRouteId, ImportedRouteName);
    SelectRouteSlot(slot);
}

// Makes the slot active and shows its route on the page already open: the graph stays the graph,
// while the request page gives way to the tables. A closed window stays closed.
void TSWRoutingDlg::SelectRouteSlot(int slot) {
    manager_.SetActiveSlot(slot);
    // Before the tables are filled again: the summary shades the route that the leg table no longer shows.
    ShownSlot = manager_.GetActiveSlot();
    if (isVisible() && manager_.HasRouteData(slot)) {
        PageControlMain->currentWidget() == TabSheetGraph ? ShowGraphPage() : ShowRouteTables();
    } else {
        hide();
    }
    ShownSlot = manager_.GetActiveSlot();
}

// ShownSlot keeps its number while the routes change places, so the page is built again for the
// route now behind that number. If that slot holds no data after the swap, the window hides.
void TSWRoutingDlg::SwapRouteSlots() {
    manager_.SwapSlots();
    if (isVisible() && manager_.HasRouteData(ShownSlot)) {
        PageControlMain->currentWidget() == TabSheetGraph ? ShowGraphPage() : ShowRouteTables();
    } else {
        hide();
    }
}

void TSWRoutingDlg::DockToBottom(bool from_request) {
    // On the bottom edge of the chart, across as much of it as the tables need. A window the officer made taller
    // keeps its height, unless it comes from the small request page.
    const QRect area = Host().ChartArea();
    if (area.isEmpty()) return;
    // A page change leaves the layout pending; without this the size hints below could still be
    // those of the page before.
    if (layout()) layout()->activate();
    // The leg table asks for all its columns; it scrolls when the chart is narrower.
    const int wanted =
        sizeHint().width() - sgRouteTab->sizeHint().width() + std::min(ContentWidth(*sgRouteTab), kWidestLegTable);
    const int width = std::min(std::max(wanted, minimumSizeHint().width()), area.width());
    // A window lower than 332, or one coming from the request page, starts at 332; one dragged to
    // 500 stays at 500. The chart's height limits both.
    const int kept = from_request || this->height() < kTableHeight ? kTableHeight : this->height();
    const int height = std::min(std::max(kept, minimumSizeHint().height()), area.height());
    resize(width, height);
    // Uses the size the window really took. The left edge moves only as far as needed to stay
    // within the chart. QRect::bottom is the last row inside, hence the + 1: a chart from 0 with
    // height 800 ends at 799, and a window 332 high goes to 468.
    move(area.left() + std::clamp(x() - area.left(), 0, std::max(0, area.width() - this->width())),
         area.bottom() + 1 - this->height());
}

void TSWRoutingDlg::ShowRouteTables() {
    if (!manager_.HasRouteData(0)) return;
    const bool from_request = IsRequestPageActive();
    PageControlMain->setCurrentWidget(TabSheetTable);
    // Both tables are filled before docking, because DockToBottom measures their columns.
    FillSummaryTable();
    RefreshLegTable();
    if (links_.chart_redraw) links_.chart_redraw();
    show();
    DockToBottom(from_request);
    // Without a current row (-1) the first waypoint is used. This cannot be left to the cell
    // handler, which ignores changes made while the window was hidden.
    const DayCount time = manager_.GetWaypointTime(std::max(sgRouteTab->currentRow(), 0));
    if (time >= 0) ShowPositionsAt(time);
}

void TSWRoutingDlg::ShowPositionsAt(DayCount time) {
    if (links_.time_markers) links_.time_markers(time);
}

void TSWRoutingDlg::FillSummaryTable() {
    RouteSummary summary;
    // Without a summary the old table stays as it is.
    if (!BuildRouteSummary(manager_, summary)) return;
    const bool two = !summary.route2.isEmpty();
    sgRouteSum->clear();
    sgRouteSum->setColumnCount(two ? 3 : 2);
    sgRouteSum->setRowCount(static_cast<int>(summary.labels.size()));
    sgRouteSum->horizontalHeader()->hide();
    for (int row = 0; row < summary.labels.size(); ++row) {
        sgRouteSum->setItem(row, 0, new QTableWidgetItem(summary.labels[row]));
        // `value` gives an empty text when a route has fewer entries than there are labels, so a
        // short list leaves blank cells.
        sgRouteSum->setItem(row, 1, new QTableWidgetItem(summary.route1.value(row)));
        if (two) sgRouteSum->setItem(row, 2, new QTableWidgetItem(summary.route2.value(row)));
    }
    // Kept beyond this call, so that PaintMarks can colour the table again after a palette change
    // without building the summary anew.
    summary_marks_ = summary.marks;
    sgRouteSum->resizeColumnsToContents();
    // The panel follows its contents, but never below the least width.
    sgRouteSum->setFixedWidth(std::max(kLeastSummaryWidth, ContentWidth(*sgRouteSum)));
    PaintMarks();
}

void TSWRoutingDlg::RefreshLegTable() {
    if (!FillLegTable(manager_, legs_)) return;
    // The row is remembered because the refill loses it. It is set again below if the new table is
    // long enough, so a changed limit does not throw the officer back to the start.
    const int selected = sgRouteTab->currentRow();
    sgRouteTab->clear();
    sgRouteTab->setColumnCount(static_cast<int>(legs_.headers.size()));
    sgRouteTab->setHorizontalHeaderLabels(legs_.headers);
    sgRouteTab->setRowCount(static_cast<int>(legs_.rows.size()));
    for (std::size_t row = 0; row < legs_.rows.size(); ++row) {
        for (int column = 0; column < legs_.rows[row].size(); ++column) {
            auto* item = new QTableWidgetItem(legs_.rows[row][column]);
            item->setTextAlignment(Qt::AlignCenter);
            sgRouteTab->setItem(static_cast<int>(row), column, item);
        }
    }
    sgRouteTab->resizeColumnsToContents();
    if (selected >= 0 && selected < sgRouteTab->rowCount()) sgRouteTab->setCurrentCell(selected, 0);
    PaintMarks();
}

// Colours both tables from the stored marks and the current colours, without touching their texts.
// It must run after each refill, as new items carry no colours, and after each palette change, as
// items keep the fixed colours given here.
void TSWRoutingDlg::PaintMarks() {
    const ChartColours& colours = AppliedColours();
    const QColor ground = colours.Windows().window.background;
    const ColourPair alarm = colours[NoticeColour::kAlarmRow];
    const QColor heading = colours.Windows().face;
    const QColor better = Mixed(ground, colours[ColourRole::kGreen], 0.35);
    const QColor ink = colours.Windows().window.text;
    const QColor other_ink = Mixed(ink, ground, 0.45);
    const bool two = sgRouteSum->columnCount() == 3;
    for (int row = 0; row < sgRouteSum->rowCount(); ++row) {
        // A row beyond the stored marks counts as unmarked.
        const int mark =
            row < static_cast<int>(summary_marks_.size()) ? summary_marks_[static_cast<std::size_t>(row)] : 0;
        for (int column = 0; column < sgRouteSum->columnCount(); ++column) {
            QTableWidgetItem* item = sgRouteSum->item(row, column);
            if (!item) continue;
            QColor back = ground;
            if (column == 0 || mark == RouteSummary::kHeading) back = heading;
            if ((mark == RouteSummary::kRoute1Better && column == 1) ||
                (mark == RouteSummary::kRoute2Better && column == 2)) {
                back = better;
            }
            // The route that is not the one shown on the leg table is drawn lighter.
            const bool other = two && ((ShownSlot == 2 && column == 1) || (ShownSlot == 1 && column == 2));
            item->setBackground(other ? Shaded(back) : back);
            item->setForeground(other ? other_ink : ink);
        }
    }
    for (int column = 0; column < sgRouteTab->columnCount(); ++column) {
        if (QTableWidgetItem* header = sgRouteTab->horizontalHeaderItem(column)) {
            // A column without a stored mark counts as unmarked. The red is adjusted by Legible to
            // the heading colour that it is drawn on.
            const bool marked = column < static_cast<int>(legs_.header_marks.size()) &&
                                legs_.header_marks[static_cast<std::size_t>(column)] == LegTable::kLimitReached;
            header->setForeground(marked ? Legible(colours[ColourRole::kRed], heading) : ink);
        }
    }
    for (int row = 0; row < sgRouteTab->rowCount() && row < static_cast<int>(legs_.marks.size()); ++row) {
        for (int column = 0; column < sgRouteTab->columnCount(); ++column) {
            QTableWidgetItem* item = sgRouteTab->item(row, column);
            if (!item) continue;
            const bool marked =
                legs_.marks[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == LegTable::kLimitReached;
            item->setBackground(marked ? alarm.background : (column == 0 ? heading : ground));
            item->setForeground(marked ? Legible(alarm.text, alarm.background) : ink);
            // The table's delegate reads this role, so it has to be written on every pass, also as
            // false, or a cell would stay marked after the limit is raised.
            item->setData(kLimitMarkRole, marked);
        }
    }
}

// The cells hold colours of their own and do not follow the palette, so they are painted again
// here.
void TSWRoutingDlg::changeEvent(QEvent* event) {
    FloatingWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) PaintMarks();
}

void TSWRoutingDlg::LimitsClicked(bool down) {
    // The two pages' limit buttons go up and down together.
    const QSignalBlocker table_button(sbTableLimits), graph_button(sbGraphLimits);
    sbTableLimits->setChecked(down);
    sbGraphLimits->setChecked(down);
    // Shows the limits as the manager has them at this moment. The signals are blocked because
    // ShowValue moves the position: a limit of 99 puts the wind up-down at 80, and its handler
    // would then store 80 as the new limit.
    if (down) {
        const QSignalBlocker wind(udWindAlarm), wave(udWaveAlarm), graph_wind(udGWindAlarm), graph_wave(udGWaveAlarm);
        for (ScaledSpinBox* limit : {udWindAlarm, udGWindAlarm}) limit->ShowValue(manager_.GetWindLimit());
        for (ScaledSpinBox* limit : {udWaveAlarm, udGWaveAlarm}) limit->ShowValue(manager_.GetWaveLimit());
    }
    PanelRtSumBottom->setVisible(down);
    PanelGraphLimits->setVisible(down);
}

// Called for a step on either page; `graph` tells which. The other page's up-down is set to match
// with signals blocked, so the two handlers do not call each other.
void TSWRoutingDlg::WindLimitChanged(int position, bool graph) {
    const QSignalBlocker wind(udWindAlarm), graph_wind(udGWindAlarm);
    (graph ? udWindAlarm : udGWindAlarm)->ShowValue(position * kWindStep);
    // Position 0 switches the limit off rather than setting a limit of 0 knots, which any wind
    // would reach.
    manager_.SetWindLimit(position != 0 ? position : SWRoutingManager::kNoLimit);
    // Only the page that was used is refreshed. The other one catches up when it is next shown,
    // through ShowGraphPage or ShowRouteTables.
    graph ? TabSheetGraph->LoadGraphData() : RefreshLegTable();
    if (links_.chart_redraw) links_.chart_redraw();
}

// Works as WindLimitChanged does, but a position is half a metre: 13 sets 6.5 m.
void TSWRoutingDlg::WaveLimitChanged(int position, bool graph) {
    const QSignalBlocker wave(udWaveAlarm), graph_wave(udGWaveAlarm);
    (graph ? udWaveAlarm : udGWaveAlarm)->ShowValue(position * kWaveStep);
    manager_.SetWaveLimit(position != 0 ? position * kWaveStep : SWRoutingManager::kNoLimit);
    graph ? TabSheetGraph->LoadGraphData() : RefreshLegTable();
    if (links_.chart_redraw) links_.chart_redraw();
}

// Writes what the tables show as text parted by semicolons, which leaves the comma free as the
// decimal sign. Returns false unless the tables page is visible with at least one leg and two
// columns.
bool TSWRoutingDlg::SaveTablesToFile(const QString& path) const {
    if (!isVisible() || !manager_.HasRouteData(0) || PageControlMain->currentWidget() != TabSheetTable ||
        sgRouteTab->rowCount() < 1 || sgRouteTab->columnCount() < 2) {
        return false;
    }
    QStringList lines;
    const QHeaderView& header = *sgRouteTab->horizontalHeader();
    const auto cell = [](const QTableWidgetItem* item) { return item ? item->text() : QString(); };
    // Row -1 stands for the header line, so that it goes through the same column order as the
    // legs.
    for (int row = -1; row < sgRouteTab->rowCount(); ++row) {
        QString line;
        for (int visual = 0; visual < sgRouteTab->columnCount(); ++visual) {
            // Turns the place on screen into the column's own number, so dragged columns are saved
            // in the order the officer sees.
            const int column = header.logicalIndex(visual);
            QString text =
                row < 0 ? cell(sgRouteTab->horizontalHeaderItem(column)) : cell(sgRouteTab->item(row, column));
            // From the third column on "12.5" becomes "12,5"; the first two keep their points. The
            // test uses the column's own number, so it holds wherever the column was dragged.
            if (column > 1) text.replace('.', ',');
            line += text + ';';
        }
        lines << line;
    }
    lines << QString() << QString();
    // With both routes present, ShownSlot is also the column number of its route, so the summary
    // saved belongs to the legs above it. With one route it is column 1.
    const int value_column = sgRouteSum->columnCount() == 3 ? ShownSlot : 1;
    for (int row = 0; row < sgRouteSum->rowCount(); ++row) {
        const QString label = cell(sgRouteSum->item(row, 0));
        QString line = label + ';' + cell(sgRouteSum->item(row, value_column)).replace('.', ',') + ';';
        // Rows with dates get their points back: "12.03." had become "12,03," just above. The
        // whole line is turned, so a comma that was in it from the start becomes a point too.
        for (const char* dated : {"Departure", "Arrival", "Target ETA"}) {
            if (label.contains(dated, Qt::CaseInsensitive)) line.replace(',', '.');
        }
        lines << line;
    }
    return SaveTextLines(path, lines);
}

void TSWRoutingDlg::btnTabSaveClick() {
    if (!isVisible() || !manager_.HasRouteData(0) || PageControlMain->currentWidget() != TabSheetTable) return;
    const QDate today = links_.now().date();
    // The day and the locale's short month name, such as "5.Mar" in English.
    const QString date = QString::number(today.day()) + '.' + QLocale().monthName(today.month(), QLocale::ShortFormat);
    const FileRequest request{.mode = FileRequest::Mode::kSave,
                              .title = "Save routing table data",
                              .folder = places_.screens_folder,
                              .patterns = {"*.csv"},
                              .name = SafeFileNamePart(manager_.GetRouteName() + " routing data " + date + ".csv"),
                              .types = {{"CSV File (*.csv)", "*.csv"}}};
    // The path arrives when the officer has chosen. SaveTablesToFile checks the page again at that
    // point, so a window closed or switched meanwhile ends in the failure message.
    FileChooser::Choose(Host(), request, [this](const QString& path) {
        ShowInfoMessage(
            SaveTablesToFile(path) ? "Routing data has been saved successfully." : "Failed to save routing data!", {},
            kInfoSeconds);
    });
}

void TSWRoutingDlg::ShowInfoMessage(const QString& line1, const QString& line2, int seconds) {
    if (links_.show_message) links_.show_message({.line1 = line1, .line2 = line2, .countdown = seconds});
}

// Needs all pages built. Request files are found by `places_`, and the limits go to the manager
// first, from where the up-downs take them.
void TSWRoutingDlg::LoadSettings() {
    const IniFile ini(places_.settings_file);
    // Off unless the file says otherwise, in which case CheckForResponses does nothing.
    RoutingEnabled = ini.ReadBool("Settings", "Enabled", false);
    bool local = false;
    exchange_folder_ = ResolveExchangeFolder(ini.ReadString("Settings", "PellmastDir"), places_, local);
    LocalExchangeFolder = local;
    TabSheetRequest->LoadSettings(ini);
    manager_.SetRelativeDirectionMode(ini.ReadInteger("Settings", "RelativeDirectionMode", 0));
    // 0 in the file is no limit at all, as the limit controls mean it.
    const double wind = ini.ReadReal("Limits", "WindLimitKn", 40.0);
    const double wave = ini.ReadReal("Limits", "WaveLimitM", 8.0);
    manager_.SetWindLimit(wind == 0 ? SWRoutingManager::kNoLimit : wind);
    manager_.SetWaveLimit(wave == 0 ? SWRoutingManager::kNoLimit : wave);
    // Without the blockers the handlers would run during loading and write the up-downs' positions
    // back over the limits just read.
    const QSignalBlocker wind_block(udWindAlarm), wave_block(udWaveAlarm), graph_wind(udGWindAlarm),
        graph_wave(udGWaveAlarm);
    for (ScaledSpinBox* limit : {udWindAlarm, udGWindAlarm}) limit->ShowValue(manager_.GetWindLimit());
    for (ScaledSpinBox* limit : {udWaveAlarm, udGWaveAlarm}) limit->ShowValue(manager_.GetWaveLimit());
}

void TSWRoutingDlg::SaveSettings() const {
    IniFile ini(places_.settings_file);
    // Without a settings file nothing is stored, and none is created.
    if (!ini.Exists()) return;
    ini.WriteBool("Settings", "Enabled", RoutingEnabled);
    TabSheetRequest->SaveSettings(ini);
    ini.WriteInteger("Settings", "RelativeDirectionMode", manager_.GetRelativeDirectionMode());
    // The reverse of LoadSettings: no limit is written as 0, and 0 is read back as no limit.
    const auto limit = [](double value) { return value >= SWRoutingManager::kNoLimit ? 0.0 : value; };
    ini.WriteReal("Limits", "WindLimitKn", limit(manager_.GetWindLimit()));
    ini.WriteReal("Limits", "WaveLimitM", limit(manager_.GetWaveLimit()));
    (void)ini.Save();
}

}  // namespace kestrova
