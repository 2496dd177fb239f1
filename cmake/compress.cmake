# Compresses INPUT into OUTPUT as Debian keeps manual pages and change logs:
# gzip -9n (no name or time stamp in the header, so the bytes depend on the
# text alone).
execute_process(COMMAND ${GZIP} -9n -c ${INPUT} OUTPUT_FILE ${OUTPUT}.part RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "gzip failed on ${INPUT}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
