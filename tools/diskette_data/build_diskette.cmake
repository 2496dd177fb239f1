# Builds every data file of the diskette from its CSV source with
# `datalith-catalog import`, then checks the result with `datalith-catalog
# check`.
#
#   cmake -DCATALOG=TOOL -DSOURCES=DIR -DDISKETTE=DIR -P build_diskette.cmake
#       writes SOURCES/NAME.csv as DISKETTE/NAME
#   ... -DCOMPARE_IN=DIR
#       builds into DIR instead and fails unless every file equals the one
#       in DISKETTE byte for byte and every data file there has a source
foreach(variable CATALOG SOURCES DISKETTE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "build_diskette.cmake needs -D${variable}=...")
  endif()
endforeach()

file(GLOB sources RELATIVE ${SOURCES} ${SOURCES}/*.csv)
list(SORT sources)
if(NOT sources)
  message(FATAL_ERROR "no CSV sources in ${SOURCES}")
endif()

if(DEFINED COMPARE_IN)
  set(output ${COMPARE_IN})
  file(REMOVE_RECURSE ${output})
  file(MAKE_DIRECTORY ${output})
  # The built diskette is checked whole: the title picture comes along.
  file(COPY ${DISKETTE}/SCRN1 DESTINATION ${output})
else()
  set(output ${DISKETTE})
endif()

set(names "")
foreach(source ${sources})
  string(REGEX REPLACE "\\.csv$" "" name ${source})
  list(APPEND names ${name})
  execute_process(COMMAND ${CATALOG} import ${name} ${SOURCES}/${source} -o ${output}/${name}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${source}: import refused it")
  endif()
endforeach()

execute_process(COMMAND ${CATALOG} check ${output} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the diskette built from ${SOURCES} has errors")
endif()

if(DEFINED COMPARE_IN)
  set(stale "")
  foreach(name ${names})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${output}/${name} ${DISKETTE}/${name}
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      list(APPEND stale ${name})
    endif()
  endforeach()
  # Every data file of the diskette has its source; the title picture has
  # its own generator.
  file(GLOB unsourced RELATIVE ${DISKETTE} ${DISKETTE}/*)
  list(REMOVE_ITEM unsourced SCRN1 ${names})
  if(stale OR unsourced)
    message(FATAL_ERROR "diskette/ is not what diskette_sources/ builds (${stale} ${unsourced}); "
                        "build the target diskette_update")
  endif()
endif()
