/// A function of an optional library, which may be called whether or not it was found.
#pragma once

#include "platform/optional_library.h"

namespace kestrova {

template <typename Signature>
class LibraryFunction;

template <typename Result, typename... Arguments>
class LibraryFunction<Result(Arguments...)> {
public:
    LibraryFunction(const OptionalLibrary& library, const char* name)
        : address_(library.Function<Result(Arguments...)>(name)) {}

    explicit operator bool() const { return address_ != nullptr; }
    /// A missing function does nothing and returns 0.
    Result operator()(Arguments... arguments) const { return address_ ? address_(arguments...) : Result(); }

private:
    Result (*address_)(Arguments...);
};

}  // namespace kestrova
