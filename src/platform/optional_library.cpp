/*
 * Loads a library with its functions resolved at once, so that one with something unresolved fails
 * here and not at a later call; lookups after that give null.
 */
#include "platform/optional_library.h"

#include <QFile>

#include <dlfcn.h>

#include "platform/program_folder.h"

namespace kestrova {

OptionalLibrary::OptionalLibrary(const ProgramFolder& folder, const QString& name)
    : handle_(::dlopen(QFile::encodeName(folder.Path(name + ".so")).constData(), RTLD_NOW | RTLD_LOCAL)) {}

void* OptionalLibrary::Address(const char* name) const {
    return handle_ ? ::dlsym(handle_.get(), name) : nullptr;
}

void OptionalLibrary::Unloader::operator()(void* handle) const {
    ::dlclose(handle);
}

}  // namespace kestrova
