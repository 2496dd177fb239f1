#include "sqlite_library.hpp"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace catalog::sqlite {

namespace {

Library load() {
    // The library's own name, as the system's loader finds it: a bare
    // name, so that only the system's library directories are searched.
    void* handle = dlopen(DATALITH_SQLITE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        throw std::runtime_error(std::string("cannot load the SQLite library ") + DATALITH_SQLITE_LIBRARY +
                                 (why != nullptr ? std::string(": ") + why : std::string()));
    }
    Library functions;
    bool complete = true;
#define DATALITH_SQLITE_LOAD(name)                                                                \
    functions.name = reinterpret_cast<decltype(functions.name)>(dlsym(handle, "sqlite3_" #name)); \
    complete = complete && functions.name != nullptr;
    DATALITH_SQLITE_FUNCTIONS(DATALITH_SQLITE_LOAD)
#undef DATALITH_SQLITE_LOAD
    if (!complete) {
        dlclose(handle);
        throw std::runtime_error(std::string("the SQLite library ") + DATALITH_SQLITE_LIBRARY +
                                 " lacks a function this program needs (version 3.36 or later is needed)");
    }
    // The handle stays open for the rest of the run.
    return functions;
}

}  // namespace

const Library& library() {
    static const Library functions = load();
    return functions;
}

}  // namespace catalog::sqlite
