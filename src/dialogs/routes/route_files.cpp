/*
 * Brings a route in from a list file, and writes the current route, or a text handed over by the
 * caller, to a file that the operator picks. Each way starts in FileChooser and goes on in a
 * callback: Import continues in Read, while Export passes through ReconcileName before Write. The
 * ending of the path decides what Write produces, so the type picked in the chooser counts only
 * through the ending it leads to. last_type_ carries the kind last tried over to the next Export.
 */
#include "dialogs/routes/route_files.h"

#include <QRegularExpression>

#include "platform/text.h"
#include "userdata/exchange/route_reports.h"
#include "userdata/exchange/route_writer.h"

namespace kestrova {
namespace {

// The extension includes its dot, so it can be tested as a suffix, appended to a name or made into
// a pattern.
struct FileType {
    const char* description;
    const char* extension;

    // The shown text and its pattern: ".csv" gives "*.csv".
    std::pair<QString, QString> Choice() const { return {description, QString("*") + extension}; }
};

/// In the order of RouteFileType.
constexpr std::array<FileType, 3> kFileTypes{
    {{"Lodex LST file (*.lst)", ".lst"}, {"Excel CSV file (*.csv)", ".csv"}, {"Text file (*.txt)", ".txt"}}};

// The enum's number is the index, so a new type needs its row at the same place in kFileTypes.
const FileType& Of(RouteFileType type) {
    return kFileTypes[static_cast<int>(type)];
}

// Case is ignored, so "TRIP.LST" counts as a list.
bool Is(const QString& path, RouteFileType type) {
    return path.endsWith(Of(type).extension, Qt::CaseInsensitive);
}

/// A route's name may hold what a file name on a memory stick cannot, nor a folder that the name would lead into. The
/// name "id: 7" that a route is given until the operator names it is offered as "id# 7".
QString OfferedName(const R_typ& route, const FileType& type) {
    static const QRegularExpression kUnfit(R"([\\/:*?"<>|])");
    // A route without a name gets no offer at all, not a bare extension. Otherwise "A/B" saved as
    // a table is offered as "A#B.csv".
    if (route.name.isEmpty()) return {};
    return QString(route.name).replace(kUnfit, "#") + type.extension;
}

}  // namespace

void RouteFiles::Import() {
    context_.folder.MakeFolder("Data");
    FileChooser::Choose(host_,
                        {.title = "Import",
                         .folder = context_.folder.Path("Data"),
                         .places = places_,
                         .types = {Of(RouteFileType::kList).Choice()}},
                        [this](const QString& path) { Read(path); });
}

void RouteFiles::Read(const QString& path) {
    ImportReport report;
    // A file with another ending is not opened. The report then stays as it was constructed, and
    // still goes through RouteMessage below.
    if (Is(path, RouteFileType::kList)) {
        report = context_.data.importer.ReadRouteExchangeFile(path, ImportOptions::OneRoute());
    }
    const std::optional<QString> message = report.RouteMessage(path, context_.messages[MessageText::kRouteImportedAs],
                                                               context_.messages[MessageText::kNoRoutesToImport]);
    if (message) context_.prompts.Tell(PromptIcon::Information, "Import", *message);
    // An id of 0 stands for no imported route, so nothing is signalled.
    if (report.route_id != 0) Q_EMIT RouteImported(report.route_id);
}

void RouteFiles::Export(const QString& folder, const std::optional<QString>& listing) {
    // Text is a choice only when there is a listing. Without one, a remembered kText would select
    // index 2 in a list of two, so the table takes its place.
    if (!listing && last_type_ == RouteFileType::kText) last_type_ = RouteFileType::kCsv;
    // Shared by two callbacks: type_chosen overwrites it when the operator switches type, and the
    // callback for the chosen path reads the latest value. It has to outlive this call for that.
    const auto type = std::make_shared<RouteFileType>(last_type_);
    FileRequest request{.mode = FileRequest::Mode::kSave,
                        .title = "Export",
                        .folder = folder,
                        .name = OfferedName(context_.Route(), Of(*type)),
                        .places = places_,
                        .types = {Of(RouteFileType::kList).Choice(), Of(RouteFileType::kCsv).Choice()},
                        .type = static_cast<int>(*type),
                        .type_chosen = [type](int chosen) { *type = RouteFileType{chosen}; }};
    if (listing) request.types.append(Of(RouteFileType::kText).Choice());
    FileChooser::Choose(host_, request, [this, type, listing](const QString& chosen) {
        ReconcileName(chosen, *type, [this, listing](const QString& path) { Write(path, listing); });
    });
}

// Passes `then` the path to write. With kCsv selected and "trip.v2.txt" entered, completeBaseName
// leaves "trip.v2", so "trip.v2.csv" is proposed. Any answer but Yes keeps the entered path, whose
// ending then decides the format in Write.
void RouteFiles::ReconcileName(const QString& path, RouteFileType type,
                               const std::function<void(const QString&)>& then) {
    if (Is(path, type)) return then(path);
    const QFileInfo chosen(path);
    const QFileInfo changed(chosen.dir(), chosen.completeBaseName() + Of(type).extension);
    const QString question = Format(
        "You have specified filename '%s', but have selected the filetype '%s'.\n\n"
        "Do you want the filename changed to '%s instead?",
        chosen.fileName(), Of(type).description, changed.fileName());
    context_.prompts.Show({"Change route filename?", question, PromptIcon::Question, PromptButtons::YesNo},
                          [this, path, changed, then](PromptAnswer answer) {
                              if (answer != PromptAnswer::Yes) return then(path);
                              if (!changed.exists()) return then(changed.filePath());
                              // The chooser has only asked about the other name.
                              context_.prompts.Confirm(changed.fileName(),
                                                       context_.messages[MessageText::kReplaceFileQuestion],
                                                       [changed, then] { then(changed.filePath()); });
                          });
}

void RouteFiles::Write(const QString& path, const std::optional<QString>& listing) {
    const R_typ& route = context_.Route();
    const RouteStore& store = context_.data.routes;
    bool written = false;
    if (Is(path, RouteFileType::kCsv)) {
        // Set before the outcome is known, so a save that fails also decides which type is
        // preselected next time.
        last_type_ = RouteFileType::kCsv;
        // The table's values are those that the route then keeps.
        context_.Route().defaults = route.defaults.Completed();
        written =
            SaveReport(path, FormatRouteCsv(route, store.ReadRouteInfoTags(route.id), context_.settings.time_zone));
    } else if (Is(path, RouteFileType::kList)) {
        last_type_ = RouteFileType::kList;
        written = WriteRouteFile(path, route, store);
    } else if (listing) {
        // With a listing, any ending other than .csv and .lst arrives here, so "trip.doc" is
        // written as text too. Without a listing such a path ends in the failure message.
        last_type_ = RouteFileType::kText;
        if (SaveReport(path, *listing)) {
            // Returns early: a saved listing is announced by this signal alone, without
            // RouteExported or the "Saved" message.
            Q_EMIT ListingSaved(path);
            return;
        }
    }
    if (!written) return TellFailure(path);
    Q_EMIT RouteExported();
    context_.prompts.Tell(PromptIcon::Information, "Saved",
                          Format("%s %s", context_.messages[MessageText::kRouteSavedAs], path));
}

// The offered path is split into folder and name for the chooser. The path that comes back is used
// as it is, without the check of its ending that Export makes, and `saved` runs only after a
// successful write.
void RouteFiles::SaveText(const QString& offered_path, const QString& text, const std::function<void()>& saved) {
    const QFileInfo offered(offered_path);
    FileChooser::Choose(
        host_,
        {.mode = FileRequest::Mode::kSave,
         .title = "Save",
         .folder = offered.path(),
         .name = offered.fileName(),
         .places = places_,
         .types = {Of(RouteFileType::kText).Choice()}},
        [this, text, saved](const QString& path) { SaveReport(path, text) ? saved() : TellFailure(path); });
}

void RouteFiles::TellFailure(const QString& path) {
    context_.prompts.Tell(PromptIcon::Error, "Not saved", Format("The file %s could not be written.", path));
}

}  // namespace kestrova
