#include "voyagesim/autopilot_line.h"

#include <QFile>
#include <array>
#include <cstdlib>

#include <fcntl.h>
#include <termios.h>

#include "core/text/sentence.h"

namespace kestrova {
namespace {

/// More than this without a line end is no sentence.
constexpr qsizetype kLongestLine = 200;

bool ChecksumHolds(QByteArrayView line) {
    constexpr qsizetype kTrailer = 3;  // "*hh"
    if (line.size() < kTrailer + 1 || line[line.size() - kTrailer] != '*') return false;
    bool ok = false;
    const int written = QByteArray(line.last(2).data(), 2).toInt(&ok, 16);
    return ok && written == SentenceChecksum(line.sliced(1, line.size() - kTrailer - 1));
}

}  // namespace

QByteArrayList TakeSentences(QByteArray& bytes) {
    QByteArrayList sentences;
    qsizetype start = 0;
    for (qsizetype end = 0; (end = bytes.indexOf('\n', start)) >= 0; start = end + 1) {
        const QByteArray line = bytes.sliced(start, end - start).trimmed();
        const qsizetype begin = std::max(line.lastIndexOf('$'), line.lastIndexOf('!'));
        if (begin < 0) continue;
        const QByteArrayView sentence = QByteArrayView(line).sliced(begin);
        if (ChecksumHolds(sentence)) sentences << sentence.chopped(3).toByteArray();
    }
    bytes.remove(0, start);
    if (bytes.size() > kLongestLine) bytes.clear();
    return sentences;
}

AutopilotLine::AutopilotLine(QString link)
    : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)), link_(std::move(link)) {
    if (!master_.IsOpen() || ::grantpt(master_.Get()) != 0 || ::unlockpt(master_.Get()) != 0) return;
    termios mode{};
    ::tcgetattr(master_.Get(), &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(master_.Get(), TCSANOW, &mode);
    // A link that is made beside the old one and renamed over it: the console never finds none or a half-made one.
    const QByteArray link_name = QFile::encodeName(link_);
    const QByteArray made = link_name + ".new";
    ::unlink(made.constData());
    linked_ = ::symlink(::ptsname(master_.Get()), made.constData()) == 0 &&
              ::rename(made.constData(), link_name.constData()) == 0;
}

AutopilotLine::~AutopilotLine() {
    if (linked_) ::unlink(QFile::encodeName(link_).constData());
}

QByteArrayList AutopilotLine::Read() {
    std::array<char, 4096> buffer{};
    // With no console at the other end the terminal says EIO: there is nothing to read then.
    for (ssize_t count = 0; (count = ::read(master_.Get(), buffer.data(), buffer.size())) > 0;) {
        pending_.append(buffer.data(), count);
    }
    return TakeSentences(pending_);
}

}  // namespace kestrova
