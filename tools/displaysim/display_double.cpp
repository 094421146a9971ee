/*
 * Gathers bytes until a frame is whole, checks and logs it, and gives back what the set behaviour
 * allows. Take keeps an unfinished frame in pending_ between calls, so frames may come in pieces
 * or several at once. Answer picks the reply and Reply frames it.
 */
#include "displaysim/display_double.h"

namespace kestrova {
namespace {

constexpr char kStart = 0x07;
constexpr int kHeader = 7;
constexpr char kDisplayAddress = 0x00;

// Bytes and check add up to 0xFF modulo 256: the query DL? has the header 07 00 44 4C 3F 00, sum
// 0xD6, so its check is 0x29.
char Check(const QByteArray& bytes) {
    unsigned sum = 0;
    for (const char byte : bytes) sum += static_cast<unsigned char>(byte);
    return static_cast<char>(0xFF - sum % 256);
}

}  // namespace

QByteArray DisplayDouble::BlockText(int number) {
    return QByteArray("[Block") + QByteArray::number(number) + "]gamma=2.2;white=6500;";
}

QByteArray DisplayDouble::Take(const QByteArray& bytes) {
    pending_ += bytes;
    QByteArray out;
    for (;;) {
        const qsizetype start = pending_.indexOf(kStart);
        if (start < 0) {
            pending_.clear();
            break;
        }
        pending_.remove(0, start);
        if (pending_.size() < kHeader) break;
        const int count = static_cast<unsigned char>(pending_[5]);
        // Data brings a check byte of its own: one data byte makes a frame of 9 bytes, none a
        // frame of 7.
        const qsizetype length = kHeader + count + (count > 0 ? 1 : 0);
        if (pending_.size() < length) break;
        const QByteArray frame = pending_.left(length);
        pending_.remove(0, length);

        const bool header_ok = Check(frame.left(kHeader - 1)) == frame[kHeader - 1];
        const QByteArray data = frame.mid(kHeader, count);
        const bool data_ok = count == 0 || Check(data) == frame.back();
        const QByteArray command = frame.mid(2, 3);
        log_ << QString("%1 %2 %3")
                    .arg(QString::fromLatin1(command), QString::fromLatin1(data.toHex(' ').toUpper()),
                         header_ok && data_ok ? "ok" : "bad check");
        if (behaviour_.echo && count == 0) out += frame;
        if (header_ok && data_ok && !behaviour_.silent) out += Answer(command, data);
    }
    return out;
}

QByteArray DisplayDouble::Reply(const char* command, const QByteArray& data) const {
    QByteArray frame;
    frame += kStart;
    frame += kDisplayAddress;
    frame += command;
    frame += static_cast<char>(data.size());
    frame += Check(frame);
    if (data.isEmpty()) return frame;
    return frame + data + Check(data);
}

QByteArray DisplayDouble::Answer(const QByteArray& command, const QByteArray& data) {
    if (command == "TYP") return Reply("TYP", behaviour_.model);
    if (command == "DL?") return Reply("DL?", QByteArray(1, static_cast<char>(behaviour_.blocks)));
    if (command != "DLN" || data.isEmpty()) return {};
    const int number = static_cast<unsigned char>(data[0]);
    QByteArray reply = Reply("DLN", QByteArray(1, data[0]) + '\x01' + BlockText(number));
    // The count goes up with every block reply, spoilt or not; XOR with a nonzero value is sure to
    // change the check.
    if (block_replies_++ < behaviour_.bad_checks) reply.back() = static_cast<char>(reply.back() ^ 0x5A);
    // The header still announces the full data, of which three bytes remain after its seven.
    if (behaviour_.short_blocks) reply.truncate(10);
    return reply;
}

}  // namespace kestrova
