/*
 * Turns Qt socket errors and errno values into text for people, by lookup alone and with no state
 * kept between calls. A socket error takes two steps: SocketErrorNumber gives its Winsock number,
 * and WinsockErrorText puts that number into words. Every number that the first step can return
 * has a row in the text table, so the two chain without reaching the numeric fallback.
 */
#include "core/text/error_texts.h"

#include <cstring>
#include <utility>

#include "platform/text.h"

namespace kestrova {
namespace {

// Searched from the top, so the order is free, but of two rows with the same number only the first
// would be found.
constexpr std::pair<int, const char*> kSocketErrorTexts[] = {
    {10004, "Interrupted function call."},
    {10013, "Permissin denied"},
    {10014, "Bad address."},
    {10022, "Invalid argument."},
    {10024, "Too many open files."},
    {10035, "Resource temporarily unavailable."},
    {10036, "Operation now in progress."},
    {10037, "Operation already in progress."},
    {10038, "Socket operation on non-socket."},
    {10039, "Destination address required."},
    {10040, "Message too long."},
    {10041, "Protocol wrong type for socket."},
    {10042, "Bad protocol option."},
    {10043, "Protocol not supported."},
    {10044, "Socket type not supported."},
    {10045, "Operation not supported."},
    {10046, "Protocol family not supported."},
    {10047, "Address family not supported by protocol family."},
    {10048, "Address already in use."},
    {10049, "Cannot assign requested address."},
    {10050, "Network is down."},
    {10051, "Network is unreachable. "},
    {10052, "Network dropped connection on reset."},
    {10053, "Host software caused connection abort."},
    {10054, "Connection reset by peer."},
    {10055, "No buffer space available."},
    {10056, "Socket is already connected."},
    {10057, "Socket is not connected."},
    {10058, "Cannot send after socket shutdown."},
    {10060, "Connection timed out. "},
    {10061, "Connection refused."},
    {10064, "Host is down."},
    {10065, "No route to host."},
    {10067, "Too many processes."},
    {10091, "Network subsystem is unavailable."},
    {10092, "WINSOCK.DLL version out of range."},
    {10093, "Successful WSAStartup not yet performed."},
    {10094, "Graceful shutdown in progress. "},
    {11001, "Host not found."},
    {11002, "Non-authoritative host not found."},
    {11003, "This is a non-recoverable error."},
    {11004, "Valid name, no data record of requested type."},
};

// A number added here needs a row in kSocketErrorTexts too, or its message shrinks to "Error #:
// n". A peer that closes the connection is reported as 10054, a reset.
constexpr std::pair<QAbstractSocket::SocketError, int> kSocketErrorNumbers[] = {
    {QAbstractSocket::SocketAccessError, 10013},
    {QAbstractSocket::SocketResourceError, 10024},
    {QAbstractSocket::TemporaryError, 10035},
    {QAbstractSocket::UnfinishedSocketOperationError, 10036},
    {QAbstractSocket::OperationError, 10037},
    {QAbstractSocket::DatagramTooLargeError, 10040},
    {QAbstractSocket::UnsupportedSocketOperationError, 10045},
    {QAbstractSocket::AddressInUseError, 10048},
    {QAbstractSocket::SocketAddressNotAvailableError, 10049},
    {QAbstractSocket::NetworkError, 10051},
    {QAbstractSocket::RemoteHostClosedError, 10054},
    {QAbstractSocket::SocketTimeoutError, 10060},
    {QAbstractSocket::ConnectionRefusedError, 10061},
    {QAbstractSocket::HostNotFoundError, 11001},
};
constexpr int kInvalidArgument = 10022;

}  // namespace

// An error without a row, such as a failed TLS handshake, comes out as 10022, so that number does
// not prove that an argument was bad.
int SocketErrorNumber(QAbstractSocket::SocketError error) {
    for (const auto& [known, number] : kSocketErrorNumbers) {
        if (known == error) return number;
    }
    return kInvalidArgument;
}

// Takes any number, also those that SocketErrorNumber never returns: 10038 has a text, while 10059
// gives "Error #: 10059".
QString WinsockErrorText(int number) {
    for (const auto& [known, text] : kSocketErrorTexts) {
        if (known == number) return Format("#%d %s", number, text);
    }
    return Format("Error #: %d", number);
}

// The glibc call returns null for a number it does not know, hence the test; its texts are not
// translated to the locale.
QString SystemErrorText(int error_number) {
    const char* text = ::strerrordesc_np(error_number);
    return text ? text : "Unknown";
}

}  // namespace kestrova
