/*
 * Plays the device at the far end of a serial line through a pseudo-terminal: the test holds the
 * master, the code under test opens the slave by name.
 */
#include "support/pty.h"

#include <array>
#include <cstdlib>

#include <fcntl.h>
#include <termios.h>

#include "support/test_support.h"

namespace kestrova {

Pty::Pty() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    EXPECT_TRUE(master_.IsOpen() && ::grantpt(master_.Get()) == 0 && ::unlockpt(master_.Get()) == 0);
    device_ = ::ptsname(master_.Get());
    // Raw mode, or the terminal would echo what is sent and translate line ends in binary data.
    termios mode{};
    ::tcgetattr(master_.Get(), &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(master_.Get(), TCSANOW, &mode);
}

void Pty::Send(const QByteArray& bytes) {
    EXPECT_EQ(::write(master_.Get(), bytes.constData(), bytes.size()), bytes.size());
}

const QByteArray& Pty::Received() {
    std::array<char, 4096> buffer{};
    for (ssize_t count = 0; (count = ::read(master_.Get(), buffer.data(), buffer.size())) > 0;) {
        received_.append(buffer.data(), count);
    }
    return received_;
}

bool Pty::WaitFor(const QByteArray& text) {
    return WaitUntil([&] { return Received().contains(text); });
}

void Pty::Clear() {
    // Fetches what has already arrived, so that it cannot turn up after the clearing.
    Received();
    received_.clear();
}

}  // namespace kestrova
