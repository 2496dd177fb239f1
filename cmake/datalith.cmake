# Shared build settings: warnings for every target of the project, and helpers
# that turn a directory of sources into a library, a program or a test binary.

function(datalith_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(DATALITH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# datalith_library(name DEPS ...): sources are src/*.cpp of the current
# directory except main.cpp, public headers live in include/.
function(datalith_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  datalith_warnings(${name})
endfunction()

# datalith_program(name LIBS ...): src/main.cpp of the current directory.
# The browser edition builds no programs of their own: its module holds them
# all (web/).
function(datalith_program name)
  if(EMSCRIPTEN)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/src/main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  datalith_warnings(${name})
endfunction()
