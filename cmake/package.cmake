# The release package for players: Quorvane-<version>-win64.zip holding
# Quorvane.exe, README.txt, the user guide in both languages as HTML pages
# with their pictures (guide/) and the licence, and
# Quorvane-<version>-win64.zip.sha256 beside it, both in <build dir>/release:
#
#   cmake --build --preset windows --target package
#
# Two builds of the same commit give the same bytes: the exe is linked
# without a time stamp and stripped (src/CMakeLists.txt), and the zip CPack
# makes is rewritten by reproducible_zip.py with sorted entries, one fixed
# time, fixed permissions and no owner fields.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(Git QUIET)
# Renders the guides to HTML when the package is made (package_documents.py);
# only the package needs it, so a build without it still configures.
find_program(QUORVANE_PANDOC pandoc)

install(TARGETS Quorvane RUNTIME DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/guide/images DESTINATION guide)
# README.txt, LICENSE.txt (Windows opens a .txt with a double click; a bare
# LICENSE it asks about) and guide/<language>.html, written straight into
# the folder being packed, with the line ends Notepad reads.
install(CODE "
  execute_process(COMMAND \"${Python3_EXECUTABLE}\" \"${CMAKE_CURRENT_LIST_DIR}/package_documents.py\"
                          --pandoc \"${QUORVANE_PANDOC}\" --source \"${PROJECT_SOURCE_DIR}\"
                          --version \"${PROJECT_VERSION}\" --into \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR \"could not write the package's README.txt and HTML guide\")
  endif()")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Quorvane)
set(CPACK_PACKAGE_VENDOR "the Quorvane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Quorvane-${PROJECT_VERSION}-win64)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/release)
# Written after the post-build script, so it sums the rewritten zip.
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_post_build.cmake)
# Read by the post-build script inside cpack (CPACK_* variables reach it).
set(CPACK_QUORVANE_PYTHON ${Python3_EXECUTABLE})
set(CPACK_QUORVANE_GIT "${GIT_EXECUTABLE}")
set(CPACK_QUORVANE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_QUORVANE_ZIP_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/reproducible_zip.py)
include(CPack)
