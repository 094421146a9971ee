/*
 * Drives a Linux serial line in raw mode without waiting for it. Write puts bytes into held_back_
 * and offers them to the driver; what the driver does not take is offered again by the next Read
 * or Write, so one of them must keep being called. The device, held bytes, lost flag and error
 * counts are shared under mutex_, which SendHeldBack and CountPending expect to be held already.
 * Once the line is lost, Write refuses until the port is opened anew.
 */
#include "platform/serial_port.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

namespace kestrova {
namespace {

// About eight seconds at 4800 baud. What would wait longer is stale before it is sent.
constexpr qsizetype kMostPendingOutput = 4096;

// termios takes codes, not plain numbers. A rate outside the table makes Open fail before it
// touches the device.
std::optional<speed_t> SpeedCode(int baud) {
    constexpr std::pair<int, speed_t> kRates[] = {{1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
                                                  {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};
    for (const auto& [rate, code] : kRates) {
        if (rate == baud) return code;
    }
    return std::nullopt;
}

bool Configure(int device, speed_t speed) {
    termios mode{};
    if (::tcgetattr(device, &mode) != 0) return false;
    ::cfmakeraw(&mode);
    // CLOCAL ignores the carrier line, which many devices do not drive; without CREAD nothing
    // would be received.
    mode.c_cflag |= CLOCAL | CREAD;
    // cfmakeraw leaves stop bits and flow control as the last user set them. With CRTSCTS still
    // on, output could wait for a CTS signal that a simple cable never carries.
    mode.c_cflag &= ~(CSTOPB | CRTSCTS);
    mode.c_iflag &= ~(IXOFF | IXANY);
    return ::cfsetspeed(&mode, speed) == 0 && ::tcsetattr(device, TCSANOW, &mode) == 0;
}

// No events are requested because poll reports these three regardless. The zero timeout makes it
// return at once.
bool HasHungUp(int device) {
    pollfd state{.fd = device};
    return ::poll(&state, 1, 0) > 0 && (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// If the driver does not support the call, the counts stay zero and TakeErrors reports nothing.
// The order here must match the indices there.
std::array<int, 5> CountErrors(int device) {
    serial_icounter_struct counts{};
    ::ioctl(device, TIOCGICOUNT, &counts);
    return {counts.brk, counts.frame, counts.overrun, counts.buf_overrun, counts.parity};
}

}  // namespace

bool SerialPort::Open(const QString& device, int baud) {
    // The earlier port is given up even if the new one then fails to open.
    Close();
    const auto speed = SpeedCode(baud);
    if (!speed) return false;
    // O_NONBLOCK keeps open from waiting for a carrier and later reads and writes from blocking.
    // O_NOCTTY keeps the line from becoming the controlling terminal.
    FileDescriptor opened(::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!opened.IsOpen() || !Configure(opened.Get(), *speed)) return false;
    const std::scoped_lock lock(mutex_);
    device_ = std::move(opened);
    // The driver's counts may be running already, so these are the baseline for the first
    // TakeErrors.
    error_counts_ = CountErrors(device_.Get());
    return true;
}

// CountPending includes held_back_, so a larger total means that the driver holds bytes: with 10
// held back and 30 in the driver, 40 > 10 and the driver's are dropped.
void SerialPort::Close() {
    const std::scoped_lock lock(mutex_);
    // Closing would wait for a real line to drain.
    if (device_.IsOpen() && CountPending() > held_back_.size()) ::tcflush(device_.Get(), TCOFLUSH);
    device_ = FileDescriptor();
    held_back_.clear();
    lost_ = false;
}

bool SerialPort::IsOpen() const {
    const std::scoped_lock lock(mutex_);
    return device_.IsOpen();
}

bool SerialPort::IsLost() const {
    const std::scoped_lock lock(mutex_);
    return lost_;
}

QByteArray SerialPort::Read(qsizetype limit) {
    const std::scoped_lock lock(mutex_);
    if (!device_.IsOpen()) return {};
    SendHeldBack();
    QByteArray bytes(limit, Qt::Uninitialized);
    const ssize_t count = ::read(device_.Get(), bytes.data(), limit);
    // A quiet line also gives no bytes, so only the hang-up test tells the two apart. Bytes that
    // did arrive are returned first, and the loss shows on a later call.
    if (count <= 0 && HasHungUp(device_.Get())) lost_ = true;
    bytes.truncate(std::max<ssize_t>(count, 0));
    return bytes;
}

bool SerialPort::Write(std::string_view bytes) {
    const std::scoped_lock lock(mutex_);
    if (!device_.IsOpen()) return false;
    SendHeldBack();
    // The limit is tested before the new bytes are added, so a message is taken whole or not at
    // all. At 4096 pending, another 100 bytes still go in, making 4196; at 4097 they are refused.
    if (lost_ || CountPending() > kMostPendingOutput) return false;
    held_back_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    SendHeldBack();
    return !lost_;
}

void SerialPort::SendHeldBack() {
    if (held_back_.isEmpty()) return;
    const ssize_t count = ::write(device_.Get(), held_back_.constData(), held_back_.size());
    if (count >= 0) {
        // The driver may take only part: of 10 bytes it accepts 6, and the last 4 stay in order
        // for the next try.
        held_back_.remove(0, count);
    } else if (errno != EAGAIN && errno != EINTR) {
        held_back_.clear();
        lost_ = true;
    }
}

qsizetype SerialPort::PendingOutput() const {
    const std::scoped_lock lock(mutex_);
    return CountPending();
}

qsizetype SerialPort::CountPending() const {
    int in_driver = 0;
    // If the driver cannot tell, its share counts as zero.
    if (device_.IsOpen()) ::ioctl(device_.Get(), TIOCOUTQ, &in_driver);
    return held_back_.size() + in_driver;
}

void SerialPort::DiscardInput() {
    const std::scoped_lock lock(mutex_);
    if (device_.IsOpen()) ::tcflush(device_.Get(), TCIFLUSH);
}

SerialErrors SerialPort::TakeErrors() {
    const std::scoped_lock lock(mutex_);
    if (!device_.IsOpen()) return {};
    const auto before = std::exchange(error_counts_, CountErrors(device_.Get()));
    // Compares for difference, not for greater, so a counter that wraps still shows. If framing
    // errors go from 3 to 5, this call reports them and the next does not.
    const auto rose = [&](int kind) { return error_counts_[kind] != before[kind]; };
    return {rose(0), rose(1), rose(2), rose(3), rose(4)};
}

bool SerialPort::SetDtr(bool on) {
    return SetControlLine(TIOCM_DTR, on);
}

bool SerialPort::SetControlLine(int line, bool on) {
    const std::scoped_lock lock(mutex_);
    // These requests set or clear only the given line and leave the others as they are.
    return device_.IsOpen() && ::ioctl(device_.Get(), on ? TIOCMBIS : TIOCMBIC, &line) == 0;
}

bool SerialPort::SetBreak(bool on) {
    const std::scoped_lock lock(mutex_);
    if (!device_.IsOpen()) return false;
    // The driver would wait for the line to drain, and what is sent during a break is lost anyway.
    if (on && CountPending() > held_back_.size()) ::tcflush(device_.Get(), TCOFLUSH);
    // The break lasts until a call with false ends it.
    return ::ioctl(device_.Get(), on ? TIOCSBRK : TIOCCBRK) == 0;
}

}  // namespace kestrova
