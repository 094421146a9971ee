// A stand-in for the outside 3D programs, the depth generator and the viewer: it loads the exchange library from its
// own folder, and each time the console says that a new point file is ready it reads the exchange record and
// "Clip3D.vtk", and prints one line:
//   points <declared> lines <point lines> window <w>x<h> area <w>x<h> ship <x>,<y> palette <n>
// or "bad <why>"; and each time the console says that own ship has moved, "ship <x>,<y>". With --picture it answers
// with a 2D depth picture on the clipboard: each point a dot, the deeper the bluer. Started under the generator's name,
// Depthforge, it does so unasked, as the generator makes that picture. With --pointer X,Y (fractions of the clip from
// its south-west corner) it writes its pointer on the sea floor into the record with each point file, as the viewer
// does when the officer points at a place in the 3D picture. It ends when the console says that it ends, when the
// program that started it has gone, or after --run seconds.

#include <QClipboard>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include <dlfcn.h>
#include <unistd.h>

#include "depthscope/vtk_points.h"

namespace {

constexpr int kRecordWords = 31;
constexpr int kPointsReady = 0x001;      // status word A
constexpr int kOwnShipMoved = 0x002;     // status word A
constexpr int kMainProgramEnds = 0x300;  // status word A, both bits
constexpr int kPictureReady = 0x100;     // status word B
constexpr int kConsoleWrites = 0x001;    // status word C
constexpr int kRecordHeld = 0x002;       // status word C
constexpr int kExportHeld = 0x020;       // status word C
constexpr int kPollMilliseconds = 100;
constexpr int kAreaWidthSlot = 2;
constexpr int kAreaHeightSlot = 3;
constexpr int kPointerSlot = 29;  // x, then y in slot 30

/// The exchange library's functions; null when it cannot be loaded.
struct Exchange {
    void* library = nullptr;
    void (*get_rec)(void*, int) = nullptr;
    void (*put_rec)(const void*, int) = nullptr;
    int (*get_stat[3])() = {};
    void (*put_stat[3])(int) = {};

    bool Load(const QString& path) {
        library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!library) return false;
        get_rec = reinterpret_cast<void (*)(void*, int)>(dlsym(library, "_tGetRec"));
        put_rec = reinterpret_cast<void (*)(const void*, int)>(dlsym(library, "_tPutRec"));
        const char* names[3] = {"A", "B", "C"};
        for (int word = 0; word < 3; ++word) {
            get_stat[word] =
                reinterpret_cast<int (*)()>(dlsym(library, (std::string("_tGetStat") + names[word]).c_str()));
            put_stat[word] =
                reinterpret_cast<void (*)(int)>(dlsym(library, (std::string("_tPutStat") + names[word]).c_str()));
        }
        return get_rec && put_rec && get_stat[0] && get_stat[1] && get_stat[2] && put_stat[0] && put_stat[1] &&
               put_stat[2];
    }
    int Get(int word) const { return get_stat[word](); }
    void Put(int word, int value) const { put_stat[word](value); }
};

enum Word { kA, kB, kC };

QImage DepthPicture(const std::array<std::int32_t, kRecordWords>& record, const kestrova::VtkPoints& points) {
    const int width = std::max(record[0], 1), height = std::max(record[1], 1);
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    for (const kestrova::VtkPoint& point : points.points) {
        const double depth = std::clamp(-point.z, 0.0, 50.0);
        painter.setBrush(QColor(static_cast<int>(200 - 4 * depth), static_cast<int>(220 - 3 * depth), 255, 160));
        const double x = point.x * width / std::max(record[2], 1);
        const double y = height - point.y * height / std::max(record[3], 1);
        painter.drawEllipse(QPointF(x, y), 3, 3);
    }
    return picture;
}

}  // namespace

int main(int argc, char* argv[]) {
    bool wants_picture = QFileInfo(QFile::decodeName(argv[0])).fileName() == "Depthforge";
    for (int index = 1; index < argc; ++index) wants_picture |= QByteArray(argv[index]) == "--picture";
    // Only a picture needs the screen, and its clipboard.
    std::unique_ptr<QCoreApplication> application =
        wants_picture ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("Stands in for the 3D depth generator and viewer.");
    parser.addHelpOption();
    const QCommandLineOption folder_option("folder", "The program folder (the folder of this program).", "folder");
    const QCommandLineOption picture("picture", "Answer each point file with a 2D depth picture on the clipboard.");
    const QCommandLineOption hold_record("hold-record", "Hold the exchange record: the console may not write it.");
    const QCommandLineOption hold_export("hold-export", "Ask the console not to export when the viewer starts.");
    const QCommandLineOption silent("silent", "Load the library, and then take no notice of anything.");
    const QCommandLineOption gone("gone-after", "End after this many point files.", "count");
    const QCommandLineOption run("run", "End after this long in any case (86400).", "seconds");
    const QCommandLineOption pointer("pointer", "Point at this place of the clip: fractions east and north.", "x,y");
    parser.addOptions({folder_option, picture, hold_record, hold_export, silent, gone, run, pointer});
    parser.process(*application);

    const QDir folder(parser.isSet(folder_option) ? parser.value(folder_option)
                                                  : QCoreApplication::applicationDirPath());
    Exchange exchange;
    if (!exchange.Load(folder.filePath("dimlink.so"))) {
        std::fprintf(stderr, "No exchange library in %s\n", qPrintable(folder.path()));
        return 1;
    }
    int held = 0;
    if (parser.isSet(hold_record)) held |= kRecordHeld;
    if (parser.isSet(hold_export)) held |= kExportHeld;
    if (held) exchange.Put(kC, exchange.Get(kC) | held);

    const int most = parser.isSet(gone) ? parser.value(gone).toInt() : -1;
    const QStringList pointed = parser.value(pointer).split(',');
    const bool points_at = pointed.size() == 2;
    const bool answers = !parser.isSet(silent);
    int files = 0;
    // Without the console that started it, it ends too.
    const pid_t parent = getppid();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (getppid() != parent) return QCoreApplication::exit(0);
        const int status = exchange.Get(kA);
        if ((status & kMainProgramEnds) == kMainProgramEnds) return QCoreApplication::exit(0);
        if (answers && (status & kOwnShipMoved)) {
            exchange.Put(kA, exchange.Get(kA) & ~kOwnShipMoved);
            std::array<std::int32_t, kRecordWords> record{};
            exchange.get_rec(record.data(), sizeof record);
            std::printf("ship %d,%d\n", record[4], record[5]);
            std::fflush(stdout);
        }
        if (!answers || !(status & kPointsReady)) return;
        exchange.Put(kA, status & ~kPointsReady);
        std::array<std::int32_t, kRecordWords> record{};
        exchange.get_rec(record.data(), sizeof record);
        QFile file(folder.filePath("Clip3D.vtk"));
        QString error = "cannot be read";
        const auto points =
            file.open(QIODevice::ReadOnly) ? kestrova::ParseVtkPoints(file.readAll(), &error) : std::nullopt;
        if (!points) {
            std::printf("bad %s\n", qPrintable(error));
        } else {
            std::printf("points %lld lines %zu window %dx%d area %dx%d ship %d,%d palette %d\n", points->declared,
                        points->points.size(), record[0], record[1], record[2], record[3], record[4], record[5],
                        record[13]);
            // Not while the console writes the record: one of the two writes would be lost.
            if (points_at && !(exchange.Get(kC) & kConsoleWrites)) {
                record[kPointerSlot] = static_cast<std::int32_t>(pointed[0].toDouble() * record[kAreaWidthSlot]);
                record[kPointerSlot + 1] = static_cast<std::int32_t>(pointed[1].toDouble() * record[kAreaHeightSlot]);
                exchange.put_rec(record.data(), sizeof record);
            }
            if (wants_picture) {
                QGuiApplication::clipboard()->setImage(DepthPicture(record, *points));
                exchange.Put(kB, exchange.Get(kB) | kPictureReady);
            }
        }
        std::fflush(stdout);
        if (++files == most) QCoreApplication::exit(0);
    });
    poll.start(kPollMilliseconds);
    QTimer::singleShot((parser.isSet(run) ? parser.value(run).toInt() : 86400) * 1000,
                       [] { QCoreApplication::exit(0); });
    const int result = application->exec();
    if (held) exchange.Put(kC, exchange.Get(kC) & ~held);
    return result;
}
