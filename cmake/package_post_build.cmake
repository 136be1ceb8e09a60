# Run by cpack after it has made the zip and before it copies it to the
# output folder and sums it: rewrites the zip so that it depends only on
# its contents and one time stamp.
#
# The time stamp is $SOURCE_DATE_EPOCH when set, else the time of the
# commit the sources come from, else a fixed date: never the time of the
# build.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
elseif(CPACK_QUORVANE_GIT)
  execute_process(COMMAND "${CPACK_QUORVANE_GIT}" -C "${CPACK_QUORVANE_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_result)
  if(NOT git_result EQUAL 0)
    set(epoch "")
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  set(epoch 1767225600)  # 2026-01-01 00:00 UTC
endif()

foreach(zip IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND "${CPACK_QUORVANE_PYTHON}" "${CPACK_QUORVANE_ZIP_SCRIPT}" "${zip}" "${epoch}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not rewrite ${zip} reproducibly")
  endif()
endforeach()
