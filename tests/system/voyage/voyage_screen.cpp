/*
 * Fetches the console's picture over a TCP connection and measures how grey levels in it compare
 * with an expected look. The connection stays open from one picture to the next and is made anew
 * after a failed reply. A failed fetch gives a null image, which both difference measures rate
 * 255, as unlike as can be.
 */
#include "system/voyage/voyage_screen.h"

#include "support/test_support.h"

namespace kestrova {
namespace {

constexpr quint16 kCommandPort = 2006;

}  // namespace

QImage ScreenViewer::Take() {
    const bool connected = WaitUntil([this] {
        // Polled repeatedly: an attempt under way is left alone, and one that failed is started
        // again.
        if (socket_.state() == QAbstractSocket::UnconnectedState) socket_.connectToHost(console_, kCommandPort);
        return socket_.state() == QAbstractSocket::ConnectedState;
    });
    if (!connected) return {};
    socket_.readAll();
    socket_.write("$PZWQQ,1\r\n");
    // "$SCDMP,<length>" and a line end, then the JPEG.
    QByteArray reply;
    // The length counts only the JPEG: for "$SCDMP,5000" the line end is at 11, so the reply is
    // complete at 11 + 2 + 5000 = 5013 bytes.
    const auto complete = [&] {
        reply += socket_.readAll();
        const qsizetype end = reply.indexOf("\r\n");
        return end > 0 && reply.size() >= end + 2 + reply.mid(7, end - 7).toLongLong();
    };
    if (!WaitUntil(complete) || !reply.startsWith("$SCDMP,")) {
        // Drops the rest of a late reply with its connection, lest it run into the next one.
        socket_.abort();
        return {};
    }
    return QImage::fromData(reply.mid(reply.indexOf("\r\n") + 2));
}

int Difference(const QImage& picture, const QRect& part, const QImage& other) {
    const QImage area = picture.copy(part).convertToFormat(QImage::Format_Grayscale8);
    const QImage compared = other.scaled(part.size()).convertToFormat(QImage::Format_Grayscale8);
    qint64 sum = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) sum += std::abs(qGray(area.pixel(x, y)) - qGray(compared.pixel(x, y)));
    }
    return area.isNull() ? 255 : static_cast<int>(sum / (qint64{area.width()} * area.height()));
}

int NearestDifference(const QImage& picture, const QRect& part, const QImage& other, QSize slack, QRect* moved_to) {
    const QImage screen = picture.convertToFormat(QImage::Format_Grayscale8);
    const QImage compared = other.scaled(part.size()).convertToFormat(QImage::Format_Grayscale8);
    int least = 255;
    for (int dy = -slack.height(); dy <= slack.height(); ++dy) {
        for (int dx = -slack.width(); dx <= slack.width(); ++dx) {
            const QRect moved = part.translated(dx, dy);
            // The scan lines below are read without bounds checks, so a place partly off the
            // screen is skipped.
            if (!screen.rect().contains(moved)) continue;
            qint64 sum = 0;
            for (int y = 0; y < moved.height(); ++y) {
                const uchar* shown = screen.constScanLine(moved.top() + y) + moved.left();
                const uchar* look = compared.constScanLine(y);
                for (int x = 0; x < moved.width(); ++x) sum += std::abs(shown[x] - look[x]);
            }
            const int difference = static_cast<int>(sum / (qint64{moved.width()} * moved.height()));
            // On a tie the place tried first stays; if none is below 255, `moved_to` is left
            // untouched.
            if (difference >= least) continue;
            least = difference;
            if (moved_to) *moved_to = moved;
        }
    }
    return least;
}

int Brightness(const QImage& picture, const QRect& part) {
    const QImage area = part.isNull() ? picture : picture.copy(part);
    // Smooth scaling to a single pixel does the averaging.
    return qGray(area.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0));
}

}  // namespace kestrova
