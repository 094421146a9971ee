/*
 * Lets the user pick a file to open, a place to save to or a folder, and passes the path to a
 * callback. Enter() moves to a folder and lists it by the current patterns, while the name field
 * holds the choice, whether typed or clicked. Accept() checks that choice and then enters a
 * folder, explains a problem, or hides the panel and reports. Explain() also withdraws a pending
 * offer to replace a file, so each change of name or folder calls it.
 */
#include "widgets/windows/file_chooser.h"

#include <QLineEdit>
#include <QListWidget>

#include "widgets/controls/controls.h"
#include "widgets/theme/glyph.h"

namespace kestrova {
namespace {

using Mode = FileRequest::Mode;

QString AcceptCaption(Mode mode) {
    return mode == Mode::kOpen ? "Open" : mode == Mode::kSave ? "Save" : "Select";
}

// Climbs until a folder exists: with only /data/charts present, /data/charts/old/x ends at
// /data/charts. A path to a file gives the folder that holds it, and an empty one the current
// directory.
QString NearestFolder(const QString& wanted) {
    QFileInfo folder(QDir::cleanPath(QFileInfo(wanted.isEmpty() ? "." : wanted).absoluteFilePath()));
    while (!folder.isDir()) folder.setFile(folder.absolutePath());
    return folder.absoluteFilePath();
}

}  // namespace

FileChooser* FileChooser::Choose(PanelHost& host, const FileRequest& request,
                                 std::function<void(const QString&)> chosen) {
    auto* chooser = new FileChooser(host, request, std::move(chosen));
    // The panel ends itself once hidden, so the returned pointer must not be kept beyond that.
    // Deletion waits for the event loop, which lets Accept() still use its members after hide().
    connect(chooser, &FloatingPanel::Hidden, chooser, &QObject::deleteLater);
    chooser->ShowModal();
    chooser->name_->setFocus();
    chooser->name_->selectAll();
    return chooser;
}

FileChooser::FileChooser(PanelHost& host, const FileRequest& request, std::function<void(const QString&)> chosen)
    : FloatingWindow(host, "FileChooser", request.title),
      request_(request),
      chosen_(std::move(chosen)),
      path_(Named<QLineEdit>("edFolder")),
      entries_(Named<QListWidget>("lbEntries")),
      name_(Named<QLineEdit>("edName")),
      problem_(MakeLabel("txProblem", {}, TextStyle::kStrong)),
      accept_(MakeButton("btnOK", AcceptCaption(request.mode))) {
    auto* up = MakeGlyphButton("btnUp", "up", "Parent folder");
    auto* cancel = MakeButton("btnCancel", "Cancel");
    QHBoxLayout* places = Row({});
    for (const auto& place : request.places) {
        auto* button = MakeButton({}, place.first, place.second);
        // `place` is captured by value, as the loop variable is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, place] { Enter(place.second); });
        places->addWidget(button);
    }
    places->addStretch();
    entries_->setMinimumSize(520, 320);
    SetTextColour(problem_, ColourRole::kDanger);
    QHBoxLayout* name_row = Row({MakeCaption("txName", "Name"), name_});
    if (!request.types.isEmpty()) {
        name_row->addWidget(MakeCaption("txType", "Type"));
        name_row->addWidget(MakeTypeList());
    }
    Body()->addLayout(Column({places, Row({MakeCaption("txFolder", "Folder"), up, path_}), entries_, name_row,
                              Row({problem_, ButtonRow({accept_, cancel})})}));
    SetDefaultButton(accept_);

    connect(up, &QToolButton::clicked, this, [this] { Enter(folder_.filePath("..")); });
    connect(accept_, &QPushButton::clicked, this, &FileChooser::Accept);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(name_, &QLineEdit::textChanged, this, [this] { Explain({}); });
    // The entry is empty when the list has no current item, as after it is cleared; that must not
    // wipe the name.
    connect(entries_, &QListWidget::currentTextChanged, this, [this](const QString& entry) {
        // Browsing for a place to save in must not lose the name.
        if (!entry.isEmpty() && (request_.mode != Mode::kSave || !folder_.exists(entry + '/'))) name_->setText(entry);
    });
    connect(entries_, &QListWidget::itemDoubleClicked, this, [this](const QListWidgetItem* item) {
        const QFileInfo entry(folder_, item->text());
        entry.isDir() ? Enter(entry.filePath()) : Accept();
    });
    path_->setReadOnly(true);
    path_->setFocusPolicy(Qt::NoFocus);
    // The name goes in before Enter(), which clears it except when saving, so a proposed name
    // survives only in that mode. MakeTypeList() must have run by now too, since it sets the
    // patterns that Enter() filters by.
    name_->setText(request.name);
    Enter(request.folder);
}

QWidget* FileChooser::MakeTypeList() {
    QComboBox* list = MakeComboBox("cmbType", {});
    for (const auto& type : request_.types) list->addItem(type.first);
    list->setCurrentIndex(request_.type);
    request_.patterns = request_.types[request_.type].second.split(';');
    connect(list, &QComboBox::activated, this, [this](int type) {
        // The ending is the pattern without its star. Going from "*.txt" to "*.csv" turns plan.txt
        // into plan.csv; a name with some other ending is left alone.
        const QString old_ending = request_.patterns.first().mid(1);
        request_.patterns = request_.types[type].second.split(';');
        if (name_->text().endsWith(old_ending, Qt::CaseInsensitive)) {
            name_->setText(name_->text().chopped(old_ending.size()) + request_.patterns.first().mid(1));
        }
        if (request_.type_chosen) request_.type_chosen(type);
        Enter(folder_.path());
    });
    return list;
}

void FileChooser::Enter(const QString& folder) {
    folder_.setPath(NearestFolder(folder));
    path_->setText(folder_.path());
    if (request_.mode != Mode::kSave) name_->clear();
    entries_->clear();
    // AllDirs exempts folders from the name patterns, so one can still walk through folders that
    // match none of them.
    const QDir::Filters kinds = request_.mode == Mode::kFolder ? QDir::AllDirs : QDir::AllDirs | QDir::Files;
    const QIcon folder_glyph = Glyph("folder");
    const QIcon file_glyph = Glyph("file");
    for (const QFileInfo& entry :
         folder_.entryInfoList(request_.patterns, kinds | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::IgnoreCase)) {
        entries_->addItem(new QListWidgetItem(entry.isDir() ? folder_glyph : file_glyph, entry.fileName()));
    }
    Explain({});
}

void FileChooser::Accept() {
    const QString name = name_->text().trimmed();
    // An absolute name replaces the folder, and ".." is resolved. An empty name yields the folder
    // itself, which is how the current folder is chosen in kFolder mode.
    QFileInfo target(QDir::cleanPath(folder_.absoluteFilePath(name)));
    if (request_.mode != Mode::kFolder && target.isDir()) {
        name_->clear();
        return Enter(target.filePath());
    }
    if (request_.mode == Mode::kSave) {
        // Completed before the test for an existing file, so that the test sees the final path.
        // With "*.txt" first, plan becomes plan.txt while plan.old stays; "*.*" and an empty list
        // add nothing.
        const QString extension = QFileInfo(request_.patterns.value(0)).suffix();
        if (target.suffix().isEmpty() && !extension.isEmpty() && extension != "*") {
            target.setFile(target.filePath() + '.' + extension);
        }
        if (!target.dir().exists()) return Explain("There is no such folder.");
        // The first press only offers to replace, and a second press on the same path goes
        // through. The offer is recorded after Explain(), which would clear it, and any edit of
        // the name withdraws it.
        if (target.exists() && replace_offered_ != target.filePath()) {
            Explain("The file exists.");
            replace_offered_ = target.filePath();
            return accept_->setText("Replace");
        }
    } else if (request_.mode == Mode::kFolder ? !target.isDir() : !target.isFile()) {
        return Explain(request_.mode == Mode::kFolder ? "There is no such folder." : "There is no such file.");
    }
    hide();
    chosen_(target.filePath());
}

// Message, offer and button caption are reset together, so "Replace" cannot outlive the path it
// was offered for.
void FileChooser::Explain(const QString& problem) {
    problem_->setText(problem);
    replace_offered_.clear();
    accept_->setText(AcceptCaption(request_.mode));
}

}  // namespace kestrova
