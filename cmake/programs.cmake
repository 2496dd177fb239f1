# The list of the programs. Every place that names the programs takes them
# from here: the build of each program, the installation, the hand-over's
# rule for the system's own programs, the browser's program table, the
# end-to-end tests, the fuzzers, the screenshots and the soak.
#
# datalith_program_entry(name RUN function HEADER header [OWN] [GUIDE]):
# the program `name` is the directory name/ with the library name_lib and the
# executable name; `function` runs it on a console and `header` declares it.
# OWN: one of the system's own programs (they hand over to each other with
# the screen as it stands). GUIDE: a guide, whose header
# name/description.hpp holds its description for the tools. The first
# program is the one that starts the system.
#
# datalith_test_program(name [OWN]): a program built only for the tests.
#
# The lists made: DATALITH_PROGRAMS, DATALITH_GUIDES, DATALITH_PROGRAM_LIBS,
# DATALITH_OWN_PROGRAMS (the test programs among them when the tests are
# built), DATALITH_TEST_PROGRAMS; DATALITH_RUN_<name> and
# DATALITH_HEADER_<name> for each program.

macro(datalith_program_entry name)
  cmake_parse_arguments(_entry "OWN;GUIDE" "RUN;HEADER" "" ${ARGN})
  list(APPEND DATALITH_PROGRAMS ${name})
  list(APPEND DATALITH_PROGRAM_LIBS ${name}_lib)
  set(DATALITH_RUN_${name} ${_entry_RUN})
  set(DATALITH_HEADER_${name} ${_entry_HEADER})
  if(_entry_OWN)
    list(APPEND DATALITH_OWN_PROGRAMS ${name})
  endif()
  if(_entry_GUIDE)
    list(APPEND DATALITH_GUIDES ${name})
  endif()
endmacro()

macro(datalith_test_program name)
  cmake_parse_arguments(_entry "OWN" "" "" ${ARGN})
  list(APPEND DATALITH_TEST_PROGRAMS ${name})
  if(_entry_OWN AND BUILD_TESTING)
    list(APPEND DATALITH_OWN_PROGRAMS ${name})
  endif()
endmacro()

set(DATALITH_PROGRAMS "")
set(DATALITH_PROGRAM_LIBS "")
set(DATALITH_OWN_PROGRAMS "")
set(DATALITH_GUIDES "")
set(DATALITH_TEST_PROGRAMS "")

datalith_program_entry(welcome RUN welcome::run HEADER welcome/welcome.hpp OWN)
datalith_program_entry(menu RUN menu::run HEADER menu/main_menu.hpp OWN)
datalith_program_entry(fet_guide RUN fet_guide::run HEADER fet_guide/fet_guide.hpp OWN GUIDE)
datalith_program_entry(dynavolt_guide RUN dynavolt_guide::run HEADER dynavolt_guide/dynavolt_guide.hpp OWN GUIDE)

# The terminal's two demonstration programs (tools/platform_demo), which
# hand over to each other as the diskette's programs do.
datalith_test_program(platform_demo OWN)
datalith_test_program(platform_demo2 OWN)

# datalith_program_list(): the library program_list, whose generated header
# program_list/program_list.hpp holds every program's name and entry point,
# and the guides' alone.
function(datalith_program_list)
  set(includes "")
  set(all "")
  set(guides "")
  foreach(name ${DATALITH_PROGRAMS})
    string(APPEND includes "#include \"${DATALITH_HEADER_${name}}\"\n")
    string(APPEND all "    {\"${name}\", ${DATALITH_RUN_${name}}},\n")
    if(name IN_LIST DATALITH_GUIDES)
      string(APPEND guides "    {\"${name}\", ${DATALITH_RUN_${name}}},\n")
    endif()
  endforeach()
  list(LENGTH DATALITH_PROGRAMS all_count)
  list(LENGTH DATALITH_GUIDES guide_count)
  set(dir ${CMAKE_BINARY_DIR}/generated/program_list)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/program_list.hpp.in ${dir}/include/program_list/program_list.hpp @ONLY)
  add_library(program_list INTERFACE)
  target_include_directories(program_list INTERFACE ${dir}/include)
  target_link_libraries(program_list INTERFACE ${DATALITH_PROGRAM_LIBS} console)
endfunction()
