/// skinpack: draws the pictures of the conning and autopilot panels and writes them as the skin pack.
///
///     skinpack OUT.dat
#include <QFile>
#include <cstdio>

#include "core/skins/skin_pack.h"
#include "platform/files.h"
#include "skinpack/skin_pictures.h"

int main(int argc, char** argv) {
    using namespace kestrova;
    if (argc != 2) {
        std::fprintf(stderr, "usage: skinpack OUT.dat\n");
        return 2;
    }
    const QString path = QFile::decodeName(argv[1]);
    if (!SaveFile(path, BuildSkinPack(DrawSkinPictures()))) {
        std::fprintf(stderr, "skinpack: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
