/*
 * Encodes the picture in memory before it touches the disk, so a picture that cannot be encoded
 * leaves neither folder nor file.
 */
#include "core/screen/screenshot.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>

#include "platform/files.h"
#include "platform/program_folder.h"

namespace kestrova {

std::optional<QString> SaveScreenshot(const ProgramFolder& folder, const QImage& screen, const QDateTime& local_time) {
    QBuffer jpeg;
    if (!screen.save(&jpeg, "JPEG") || !folder.MakeFolder("Screens")) return std::nullopt;
    // Two pictures within the same second get the same name.
    const QString path = folder.Path("Screens/" + local_time.toString("yyMMddHHmmss") + ".jpg");
    return SaveFile(path, jpeg.data()) ? std::optional(path) : std::nullopt;
}

}  // namespace kestrova
