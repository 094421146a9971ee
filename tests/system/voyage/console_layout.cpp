#include "system/voyage/console_layout.h"

#include <QHostAddress>
#include <QMenu>
#include <QTest>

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
    for (int port = 1; port <= kLastPort; ++port)
        settings.WriteString("NmeaPort", QString("port_active_%1").arg(port), "0");
    settings.WriteString("Setup", "sorvik_net_own_ip", LoneAddress());
    settings.WriteString("Setup", "route_to_radar_local_ip", LoneAddress());
    EXPECT_TRUE(settings.Save());

    program_ = std::make_unique<Helmdeck>(home_.Folder(), clock_, nullptr);
    QObject::connect(&program_->Shared().startup, &StagedStartup::Finished, [this] { started_ = true; });
    EXPECT_TRUE(WaitUntil([this] { return started_; }));
}

ConsoleLayout::~ConsoleLayout() = default;

Console& ConsoleLayout::Shared() {
    return program_->Shared();
}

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
    return widget->mapToGlobal(widget->rect().center());
}

std::optional<std::pair<QImage, QRect>> ConsoleLayout::Look(const QString& path) {
    QWidget* widget = Find(path);
    if (!widget) return std::nullopt;
    return std::pair{widget->grab().toImage(), QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())};
}

std::optional<QPoint> ConsoleLayout::Click(const QString& path) {
    QWidget* widget = Find(path);
    if (!widget) return std::nullopt;
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    QTest::mouseClick(widget, Qt::LeftButton);
    return centre;
}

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
    for (QAction* action : menu->actions()) {
        if (action->text() == entry) centre = menu->mapToGlobal(menu->actionGeometry(action).center());
    }
    menu->close();
    if (!centre) ADD_FAILURE() << "the menu of " << button_path.toStdString() << " has no " << entry.toStdString();
    return centre;
}

}  // namespace kestrova
