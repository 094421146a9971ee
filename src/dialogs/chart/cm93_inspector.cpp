/*
 * Shows a list of chart objects beside the attributes and attached files of the chosen one, and
 * reports the choice through ObjectSelected. Both public ways in go through ShowObjects, which
 * fills the list with its signals blocked and then calls the selection slot itself; a later pick
 * by the operator reaches the same slot through the list's signal. Hiding the window runs that
 * path with no objects, which empties the panes and emits an empty selection.
 */
#include "dialogs/chart/cm93_inspector.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QTextBrowser>

#include "chartview/object_search.h"
#include "core/text/formatting.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"
#include "widgets/theme/theme.h"
#include "widgets/windows/video_return_keys.h"

namespace kestrova {
namespace {

// One height for the three panes, so that they line up in their row.
constexpr int kBodyHeight = 200;
constexpr int kMostPictureWidth = 400;

QString PositionText(GeoPoint position) {
    return FormatLatitude(position) + "   " + FormatLongitude(position);
}

// A class "Buoy" with the name "No. 5" gives "Buoy (No. 5)"; an object without a name gives the
// class alone.
QString TitleOf(const ChartObject& object) {
    const ObjectDescription description = Describe(object);
    return description.name.isEmpty() ? description.class_name
                                      : Format("%s (%s)", description.class_name, description.name);
}

}  // namespace

TCM93Inspector::TCM93Inspector(PanelHost& host)
    : FloatingWindow(host, "CM93Inspector", "Chart Object Inspector"),
      list_(Named<QListWidget>("ListObjects")),
      attributes_(new DataTable("GridAttributes", {{"Attribute"}, {"Value", Qt::AlignLeft, true}})),
      files_(Named<QTextBrowser>("MemoFiles")),
      video_return_(new VideoReturnKeys(*this)) {
    list_->setFixedHeight(kBodyHeight);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    attributes_->setFixedHeight(kBodyHeight);
    attributes_->setWordWrap(true);
    // Wrapped values take more than one line, so the row heights have to follow the contents or
    // the later lines would be cut off.
    attributes_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    files_->setFixedHeight(kBodyHeight);
    // Following a link would replace the text that ShowFiles has put together.
    files_->setOpenLinks(false);
    auto* row = new QHBoxLayout;
    row->addWidget(list_, 2);
    row->addWidget(attributes_, 3);
    row->addWidget(files_, 3);
    Body()->addLayout(row);

    connect(list_, &QListWidget::currentRowChanged, this, &TCM93Inspector::XObjectInspector1SelectObject);
    connect(this, &FloatingPanel::Hidden, this, &TCM93Inspector::FormHide);
}

void TCM93Inspector::ShowObjectsAt(GeoPoint position, std::vector<ChartObject> objects) {
    // This comes before the caption is set, since choosing the first row writes that object's own
    // position into the caption.
    ShowObjects(std::move(objects));
    // The query's own position, until the operator picks an object.
    setWindowTitle("Chart Object Inspector at  " + PositionText(position));
    show();
}

void TCM93Inspector::ShowObject(const ChartObject& object, bool from_alert) {
    // The flag holds only during this call: ShowObjects makes its selection before it returns, so
    // that one passes without a highlight, and each later pick by the operator emits
    // ObjectSelected again.
    from_alert_ = from_alert;
    ShowObjects({object});
    from_alert_ = false;
    show();
}

void TCM93Inspector::ShowObjects(std::vector<ChartObject> objects) {
    {
        // Clearing and filling would otherwise fire currentRowChanged along the way and emit
        // selections that nobody made. With the signals blocked, the slot runs just once, below,
        // when the list and objects_ agree.
        const QSignalBlocker quiet(list_);
        objects_ = std::move(objects);
        list_->clear();
        for (const ChartObject& object : objects_) list_->addItem(TitleOf(object));
        list_->setCurrentRow(0);
    }
    // With no objects there is no row 0 to choose, so currentRow() is -1 and the slot takes its
    // clearing branch.
    XObjectInspector1SelectObject(list_->currentRow());
}

// The row is an index into objects_, which has the order of the list. A row outside it, such as -1
// for no choice, empties both panes and withdraws the highlight, whatever from_alert_ says.
void TCM93Inspector::XObjectInspector1SelectObject(int row) {
    if (row < 0 || row >= std::ssize(objects_)) {
        attributes_->SetRows({});
        ShowFiles({});
        Q_EMIT ObjectSelected(std::nullopt);
        return;
    }
    const ChartObject& object = objects_[row];
    QList<QStringList> rows;
    for (const AttributeDescription& attribute : Describe(object).attributes)
        rows.append({attribute.name, attribute.value});
    // The chart itself comes last, after the object's own attributes: a cell AB12 at scale 25000
    // reads "AB12, 1:25000".
    rows.append({"Chart", Format("%s, 1:%d", object.cell->Info().name, object.cell->Info().scale)});
    attributes_->SetRows(rows);
    attributes_->scrollToTop();
    ShowFiles(ReadObjectFiles(object));

    const char* lead = object.Kind() == Primitive::kPoint ? "Selected object at  " : "Selected object center at  ";
    setWindowTitle(lead + PositionText(GetObjectPosition(object)));
    if (!from_alert_) Q_EMIT ObjectSelected(object);
}

void TCM93Inspector::SetVideoReturn(std::function<bool()> switch_back) {
    video_return_->SetSwitchBack(std::move(switch_back));
}

// Taken by value because changeEvent passes shown_files_ itself: the copy is complete before the
// member is overwritten.
void TCM93Inspector::ShowFiles(std::vector<ObjectFile> files) {
    shown_files_ = std::move(files);
    files_->clear();
    QTextCursor cursor(files_->document());
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    for (const ObjectFile& file : shown_files_) {
        cursor.insertText(file.name + '\n', heading);
        if (!file.picture.isNull()) {
            // Wide pictures are reduced and small ones never enlarged: 1000 pixels become 400,
            // while 300 stay 300. Only the inserted image is adapted to the colours; shown_files_
            // keeps the original, so drawing again does not adapt it twice.
            cursor.insertImage(DarkAdapted(file.picture.scaledToWidth(std::min(file.picture.width(), kMostPictureWidth),
                                                                      Qt::SmoothTransformation)));
        }
        // The empty format ends the bold of the heading, which the text would otherwise take over.
        cursor.insertText(file.text + '\n', {});
    }
    files_->moveCursor(QTextCursor::Start);
    // Without files the pane goes, and the layout shares its room between the list and the
    // attributes.
    files_->setVisible(!shown_files_.empty());
}

void TCM93Inspector::changeEvent(QEvent* event) {
    // The pictures were adapted to the old colours when they were inserted, so a new palette needs
    // them built again from the originals.
    if (event->type() == QEvent::PaletteChange && !shown_files_.empty()) ShowFiles(shown_files_);
    FloatingWindow::changeEvent(event);
}

void TCM93Inspector::FormHide() {
    // The highlight goes with the window.
    ShowObjects({});
}

void TCM93Inspector::FormKeyDown(QKeyEvent* event) {
    // Every other key is the main window's, which gets it since this window leaves it unaccepted.
    event->key() == Qt::Key_Escape ? hide() : FloatingWindow::keyPressEvent(event);
}

void TCM93Inspector::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event);
}

}  // namespace kestrova
