/*
 * Builds a second console inside the test process from the settings of a running one, so that
 * tests can learn from its widgets where things are on the screen and how they look. The
 * constructor writes a home folder of its own, starts the program on it and waits until it is up.
 * Most methods then find a widget by a path of object names through Find, and give back global
 * positions, images or states. Those that click, choose or type also carry the step out here, so
 * that later lookups see the state it leads to. A widget that Find cannot see is a test failure
 * and comes back as an empty result or false.
 */
#include "system/voyage/console_layout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHostAddress>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "apps/helmdeck/areas.h"
#include "apps/helmdeck/helmdeck.h"
#include "platform/ini_file.h"

namespace kestrova {
namespace {

constexpr int kLastPort = 16;

/// Far from the addresses that the running consoles get, so that their servers never meet.
QString LoneAddress() {
    return QHostAddress(0x7FFFFF00 | (QCoreApplication::applicationPid() % 254 + 1)).toString();
}

}  // namespace

ConsoleLayout::ConsoleLayout(const TempFolder& running) {
    home_.AddShippedFiles();
    home_.Write("Kestrova.ini", running.Read("Kestrova.ini"));
    QFile::copy(running.Path("dimlink.so"), home_.Path("dimlink.so"));
    IniFile settings(home_.Path("Kestrova.ini"));
    // The copied settings name the running console's ports, so all are switched off here, in both
    // directions.
    for (int port = 1; port <= kLastPort; ++port) {
        settings.WriteString("NmeaPort", QString("port_active_%1").arg(port), "0");
        settings.WriteString("NmeaPort", QString("port_xmit_%1").arg(port), "0");
    }
    settings.WriteString("Setup", "sorvik_net_own_ip", LoneAddress());
    settings.WriteString("Setup", "route_to_radar_local_ip", LoneAddress());
    // A radar network gives it the Overlay buttons and the radar's panels, which are never switched on here: the
    // radar is the running console's.
    settings.WriteString("Setup", "radar_overlay", "0");
    // The files must be on disk before Helmdeck is made from this folder below.
    EXPECT_TRUE(settings.Save());
    // Only whether the running console has an address matters here; its value is replaced.
    const IniFile running_platform(running.Path("Platform.ini"));
    IniFile platform(home_.Path("Platform.ini"));
    if (!running_platform.ReadString("Radar", "Address").isEmpty())
        platform.WriteString("Radar", "Address", LoneAddress());
    // The route planner's program gives the side panel its Plotwell button; without its route folder nothing here
    // exchanges routes with the planner of the running console.
    if (const QString planner = running_platform.ReadString("Planner", "Program"); !planner.isEmpty())
        platform.WriteString("Planner", "Program", planner);
    EXPECT_TRUE(platform.Save());
    // Weather routing gives the tool bar its Routing button; an exchange folder of its own keeps the answers of the
    // running console's requests from being taken here.
    if (QFile::exists(running.Path("SWRouting.ini"))) {
        IniFile routing(home_.Path("SWRouting.ini"));
        routing.WriteString("Settings", "Enabled", "1");
        routing.WriteString("Settings", "PellmastDir", home_.Path("Routing Pellmast Directory"));
        EXPECT_TRUE(routing.Save());
    }

    program_ = std::make_unique<Helmdeck>(home_.Folder(), clock_, nullptr);
    // Connected after construction, so this relies on Finished coming from the event loop that
    // WaitUntil runs, not from within the constructor.
    QObject::connect(&program_->Shared().startup, &StagedStartup::Finished, [this] { started_ = true; });
    EXPECT_TRUE(WaitUntil([this] { return started_; }));
}

// Defined here because the unique_ptr needs the complete Helmdeck type to delete it.
ConsoleLayout::~ConsoleLayout() = default;

Console& ConsoleLayout::Shared() {
    return program_->Shared();
}

Areas& ConsoleLayout::Built() {
    return *program_->BuiltAreas();
}

// Each name is looked for at any depth below the widget found before it, so "A/B" need not name
// the levels between. Hidden widgets are passed over, and where several visible ones share a name
// the last one counts. Pending events run first, so that a widget just shown or hidden is seen as
// such.
QWidget* ConsoleLayout::Find(const QString& path) {
    QCoreApplication::processEvents();
    QWidget* within = &program_->Shared().form;
    for (const QString& name : path.split('/')) {
        QWidget* shown = nullptr;
        for (QWidget* widget : within->findChildren<QWidget*>(name)) {
            if (widget->isVisible()) shown = widget;
        }
        if (!shown) {
            ADD_FAILURE() << path.toStdString() << ": no " << name.toStdString() << " shows";
            return nullptr;
        }
        within = shown;
    }
    return within;
}

std::optional<QPoint> ConsoleLayout::Centre(const QString& path) {
    const QWidget* widget = Find(path);
    if (!widget) return std::nullopt;
    // In global coordinates, rounded down: a widget of 100 by 40 pixels gives the offset 49,19.
    return widget->mapToGlobal(widget->rect().center());
}

std::optional<std::pair<QImage, QRect>> ConsoleLayout::Look(const QString& path) {
    QWidget* widget = Find(path);
    if (!widget) return std::nullopt;
    // The widget draws itself into the image, so windows lying over it on the screen do not show
    // in it.
    return std::pair{widget->grab().toImage(), QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())};
}

std::optional<QPoint> ConsoleLayout::Click(const QString& path) {
    QWidget* widget = Find(path);
    if (!widget) return std::nullopt;
    // Taken before the click, which may move or hide the widget.
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    QTest::mouseClick(widget, Qt::LeftButton);
    return centre;
}

// The button has to open its menu without blocking, since the popup is looked up only after
// mouseClick has returned. The entry's text must match exactly, including any "&" for a shortcut.
std::optional<QPoint> ConsoleLayout::MenuEntry(const QString& button_path, const QString& entry) {
    QWidget* button = Find(button_path);
    if (!button) return std::nullopt;
    QTest::mouseClick(button, Qt::LeftButton);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        ADD_FAILURE() << button_path.toStdString() << " opens no menu";
        return std::nullopt;
    }
    std::optional<QPoint> centre;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() != entry) continue;
        // Measured while the menu is still open and laid out.
        centre = menu->mapToGlobal(menu->actionGeometry(action).center());
        chosen = action;
    }
    // Triggering an action from code does not close its menu, so that is done first, and whatever
    // the action opens does not meet an open popup.
    menu->close();
    if (chosen) chosen->trigger();
    if (!centre) ADD_FAILURE() << "the menu of " << button_path.toStdString() << " has no " << entry.toStdString();
    return centre;
}

std::optional<QPoint> ConsoleLayout::Tab(const QString& pages_path, const QString& page) {
    auto* pages = qobject_cast<QTabWidget*>(Find(pages_path));
    if (!pages) return std::nullopt;
    for (int tab = 0; tab < pages->count(); ++tab) {
        QWidget* holder = pages->widget(tab);
        // The name may belong to the page itself or to any widget inside it.
        if (holder->objectName() != page && !holder->findChild<QWidget*>(page)) continue;
        pages->setCurrentIndex(tab);
        // Selecting a tab can scroll the bar, so its position is read only afterwards.
        QCoreApplication::processEvents();
        const QTabBar* bar = pages->tabBar();
        return bar->mapToGlobal(bar->tabRect(tab).center());
    }
    ADD_FAILURE() << pages_path.toStdString() << " has no page " << page.toStdString();
    return std::nullopt;
}

// The result is signed: from entry 4 to entry 1 it is -3, and 0 means that the entry is already
// chosen. It has to be worked out before the selection changes.
std::optional<int> ConsoleLayout::StepsTo(const QString& path, const QString& entry) {
    auto* list = qobject_cast<QComboBox*>(Find(path));
    if (!list) return std::nullopt;
    const int wanted = list->findText(entry);
    if (wanted < 0) {
        ADD_FAILURE() << path.toStdString() << " offers no " << entry.toStdString();
        return std::nullopt;
    }
    const int steps = wanted - list->currentIndex();
    list->setCurrentIndex(wanted);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so it is emitted by hand.
    Q_EMIT list->activated(wanted);
    QCoreApplication::processEvents();
    return steps;
}

// Takes the first row in which the pattern matches anywhere, unless the pattern itself is
// anchored.
std::optional<QPoint> ConsoleLayout::Row(const QString& path, const QRegularExpression& text) {
    auto* list = qobject_cast<QListWidget*>(Find(path));
    if (!list) return std::nullopt;
    for (int row = 0; row < list->count(); ++row) {
        if (!text.match(list->item(row)->text()).hasMatch()) continue;
        QListWidgetItem* item = list->item(row);
        // A row out of view would give a position outside the list, so it is scrolled in before it
        // is measured.
        list->scrollToItem(item);
        const QPoint centre = list->visualItemRect(item).center();
        // Item rectangles are in the viewport's coordinates, and the viewport is what receives the
        // mouse.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QCoreApplication::processEvents();
        return list->viewport()->mapToGlobal(centre);
    }
    QStringList rows;
    for (int row = 0; row < list->count(); ++row) rows << list->item(row)->text();
    ADD_FAILURE() << path.toStdString() << " has no row like " << text.pattern().toStdString() << ": "
                  << rows.join(" | ").toStdString();
    return std::nullopt;
}

// An empty result means that there is no such button, as distinct from one that is not checked.
std::optional<bool> ConsoleLayout::IsChecked(const QString& path) {
    auto* button = qobject_cast<QAbstractButton*>(Find(path));
    if (!button) return std::nullopt;
    return button->isChecked();
}

std::optional<std::pair<QImage, QRect>> ConsoleLayout::LookWith(const QString& path, const QString& text) {
    QWidget* widget = Find(path);
    auto* label = qobject_cast<QLabel*>(widget);
    auto* button = qobject_cast<QAbstractButton*>(widget);
    auto* page = qobject_cast<QPlainTextEdit*>(widget);
    if (!label && !button && !page) {
        ADD_FAILURE() << path.toStdString() << " shows no text";
        return std::nullopt;
    }
    const auto text_of = [&] { return label ? label->text() : button ? button->text() : page->toPlainText(); };
    const auto set_text = [&](const QString& shown) {
        if (label) label->setText(shown);
        if (button) button->setText(shown);
        if (page) page->setPlainText(shown);
        // Delivers the layout requests alone; timers and other events wait, so nothing else can
        // change the text before the picture is taken.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    // Only the layout runs in between, and its own text comes back before the next beat.
    const QString own = text_of();
    set_text(text);
    // The rectangle is read with the substitute text in place, as the widget may change size with
    // it.
    std::pair look{widget->grab().toImage(), QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())};
    set_text(own);
    return look;
}

// True means that the keys were sent, not that the widget accepted them.
bool ConsoleLayout::Type(const QString& path, const QString& text) {
    QWidget* widget = Find(path);
    if (!widget) return false;
    widget->setFocus();
    QTest::keyClicks(widget, text);
    QCoreApplication::processEvents();
    return true;
}

// Unlike Type, this leaves the focus where it is; the key goes straight to the widget.
bool ConsoleLayout::Press(const QString& path, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* widget = Find(path);
    if (!widget) return false;
    QTest::keyClick(widget, key, modifiers);
    QCoreApplication::processEvents();
    return true;
}

// Absent and hidden both give false without a test failure, so this can be used to ask about
// widgets that Find would report.
bool ConsoleLayout::IsShown(const QString& name) {
    QCoreApplication::processEvents();
    const QWidget* widget = program_->Shared().form.findChild<QWidget*>(name);
    return widget && widget->isVisible();
}

bool ConsoleLayout::Reveal(const QString& name, bool shown) {
    // Looked up directly, because Find passes over hidden widgets and could not bring one back.
    QWidget* widget = program_->Shared().form.findChild<QWidget*>(name);
    if (!widget) return false;
    widget->setVisible(shown);
    // The panels around it make room for it.
    program_->Shared().form.ArrangePanels();
    QCoreApplication::processEvents();
    // A widget counts as visible only if its parents are too, so showing one inside a hidden panel
    // returns false.
    return widget->isVisible() == shown;
}

std::optional<QPoint> ConsoleLayout::ChartPixel(GeoPoint centre, double scale, GeoPoint place) {
    const QWidget* chart = Find("MapBox");
    if (!chart) return std::nullopt;
    // A copy: the centre, scale and rotation set below serve the calculation and leave the chart
    // on display as it is. The result holds for a chart that is shown unrotated.
    Viewport viewport = program_->BuiltAreas()->chart.system.main_view.ShownViewport();
    viewport.centre = centre;
    viewport.scale = scale;
    viewport.rotation = 0;
    return chart->mapToGlobal(viewport.ToPixel(place).toPoint());
}

bool ConsoleLayout::ChartAt(QPoint pixel) {
    const QWidget* chart = Find("MapBox");
    const QWidget& form = program_->Shared().form;
    // The innermost visible widget at that point, or null outside the form and where only the form
    // itself lies.
    const QWidget* there = form.childAt(form.mapFromGlobal(pixel));
    if (!chart || !there) ADD_FAILURE() << "nothing shows at " << pixel.x() << "," << pixel.y();
    if (chart && there && there != chart && !chart->isAncestorOf(there))
        ADD_FAILURE() << there->objectName().toStdString() << " covers the chart at " << pixel.x() << "," << pixel.y()
                      << (qobject_cast<const QLabel*>(there) ? qobject_cast<const QLabel*>(there)->text().toStdString()
                                                             : "");
    // The chart's own child widgets count as chart; anything else on top of it does not.
    return chart && there && (there == chart || chart->isAncestorOf(there));
}

}  // namespace kestrova
