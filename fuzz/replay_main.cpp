// Stands in for libFuzzer in ordinary builds: feeds the target every file of a corpus folder.

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    const QFileInfoList inputs = argc == 2 ? QDir(argv[1]).entryInfoList(QDir::Files) : QFileInfoList();
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "usage: %s FOLDER-OF-INPUTS\n", argv[0]);
        return 1;
    }
    for (const QFileInfo& input : inputs) {
        QFile file(input.filePath());
        if (!file.open(QIODevice::ReadOnly)) return 1;
        const QByteArray bytes = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size());
    }
}
