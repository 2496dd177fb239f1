// The SQLite library, loaded when a command first needs it: every other
// command starts without mapping and relocating it, which costs a start
// about as much as the C++ library's own loading.
#pragma once

#include <sqlite3.h>

namespace catalog::sqlite {

// The functions the export and import use, each as sqlite3_<name>.
#define DATALITH_SQLITE_FUNCTIONS(X) \
    X(open_v2)                       \
    X(close)                         \
    X(errmsg)                        \
    X(exec)                          \
    X(free)                          \
    X(malloc64)                      \
    X(prepare_v2)                    \
    X(finalize)                      \
    X(bind_text)                     \
    X(bind_int64)                    \
    X(bind_double)                   \
    X(bind_null)                     \
    X(step)                          \
    X(reset)                         \
    X(clear_bindings)                \
    X(column_type)                   \
    X(column_text)                   \
    X(column_bytes)                  \
    X(column_double)                 \
    X(column_int64)                  \
    X(serialize)                     \
    X(deserialize)                   \
    X(progress_handler)              \
    X(limit)                         \
    X(hard_heap_limit64)             \
    X(db_config)

struct Library {
#define DATALITH_SQLITE_POINTER(name) decltype(&::sqlite3_##name) name = nullptr;
    DATALITH_SQLITE_FUNCTIONS(DATALITH_SQLITE_POINTER)
#undef DATALITH_SQLITE_POINTER
};

/// The library's functions, loaded on the first call (by the system's
/// library search, never from a data directory). Throws std::runtime_error
/// naming the library when it cannot be loaded; a later call tries again.
const Library& library();

}  // namespace catalog::sqlite
