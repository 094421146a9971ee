/// Takes the operator through importing a route and through saving the current one.
#pragma once

#include <QObject>
#include <functional>

#include "dialogs/routes/route_window_context.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {

/// In the order of the chooser's list.
enum class RouteFileType { kList, kCsv, kText };

class RouteFiles : public QObject {
    Q_OBJECT

public:
    RouteFiles(PanelHost& host, const RouteWindowContext& context) : host_(host), context_(context) {}

    /// The chooser's short cuts, such as the drives.
    void SetPlaces(const QList<std::pair<QString, QString>>& places) { places_ = places; }

    void Import();
    /// As a route list or a table. With a `listing`, that text is a third choice.
    void Export(const QString& folder, const std::optional<QString>& listing = {});
    /// For any other listing.
    void SaveText(const QString& offered_path, const QString& text, const std::function<void()>& saved);

Q_SIGNALS:
    void RouteImported(std::int32_t id);
    void RouteExported();
    /// A listing was saved as text at `path`, where it is saved next.
    void ListingSaved(const QString& path);

private:
    void Read(const QString& path);
    void ReconcileName(const QString& path, RouteFileType type, const std::function<void(const QString&)>& then);
    void Write(const QString& path, const std::optional<QString>& listing);
    void TellFailure(const QString& path);

    PanelHost& host_;
    RouteWindowContext context_;
    QList<std::pair<QString, QString>> places_;
    RouteFileType last_type_ = RouteFileType::kList;
};

}  // namespace kestrova
