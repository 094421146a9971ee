/// The result codes of route generation: 0 success, negative failure, as callers and messages show them.
#pragma once

#include <cstdint>

namespace kestrova {

inline constexpr std::int32_t kResultOk = 0;
inline constexpr std::int32_t kResultEndOfTable = 1;
inline constexpr std::int32_t kResultFail = static_cast<std::int32_t>(0x80004005);
inline constexpr std::int32_t kResultNoObject = static_cast<std::int32_t>(0x80004003);
inline constexpr std::int32_t kResultInvalidArgument = static_cast<std::int32_t>(0x80070057);
/// Not attached to a chart database.
inline constexpr std::int32_t kResultNotAttached = static_cast<std::int32_t>(0x80040007);
inline constexpr std::int32_t kResultUnexpected = static_cast<std::int32_t>(0x8000FFFF);
/// The planning was stopped for a newer request.
inline constexpr std::int32_t kResultAborted = static_cast<std::int32_t>(0x80004004);

}  // namespace kestrova
