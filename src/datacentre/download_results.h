/// The result codes of the weather download and the texts that go with them.
#pragma once

#include <QString>
#include <cstdint>

namespace kestrova {

/// Results are 32-bit codes: 0 success, negative failure, and a few positive notes that a caller testing only for a
/// negative result takes as success.
namespace download_result {
inline constexpr int kOk = 0;
inline constexpr int kNothingNew = 1;  ///< No request pending, or nothing new from the data centre yet.
inline constexpr int kNotReady = 21;   ///< The manager is not initialised or has no link.
inline constexpr int kBusy = 170;      ///< A request is already pending.
inline constexpr int kFail = static_cast<int>(0x80004005U);
inline constexpr int kAbort = static_cast<int>(0x80004004U);
inline constexpr int kInvalidArg = static_cast<int>(0x80070057U);
/// The link could not reach the data centre, or it answered with a transport error: the request stays pending.
inline constexpr int kTransport = static_cast<int>(0x80072EE2U);
}  // namespace download_result

/// The text of a failed call: the link's description of the failure when it gave one, else the system's message for
/// the code, else "Unidentified error", followed by the code as " (HR=0x...)".
QString ComErrorText(int code, const QString& description = {});

}  // namespace kestrova
