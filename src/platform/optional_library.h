/// A hardware-support library that may or may not lie in the program folder.
#pragma once

#include <QString>
#include <memory>

namespace kestrova {

class ProgramFolder;

class OptionalLibrary {
public:
    OptionalLibrary() = default;
    /// Loads `name`.so from the program folder, and from nowhere else. Its absence is normal.
    OptionalLibrary(const ProgramFolder& folder, const QString& name);

    bool IsLoaded() const { return handle_ != nullptr; }

    /// Null when the library or the function is missing. Valid while this object lives.
    template <typename Signature>
    Signature* Function(const char* name) const {
        return reinterpret_cast<Signature*>(Address(name));
    }

private:
    struct Unloader {
        void operator()(void* handle) const;
    };

    void* Address(const char* name) const;

    std::unique_ptr<void, Unloader> handle_;
};

}  // namespace kestrova
