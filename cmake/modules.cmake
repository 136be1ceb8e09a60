# Every folder under src/ is a module: a target of its own that names the
# modules it uses. src/CMakeLists.txt declares them in dependency order:
#
#   quorvane_module(<folder> [TARGET <name>] [EXECUTABLE] [WIN32_SUBSYSTEM]
#                   [ONLY_ON_WINDOWS | NOT_ON_WINDOWS] [USES <folder>...] [LIBRARIES <lib>...])
#
# A module may use only modules declared above it, so the graph cannot hold
# a circle. Its sources are the folder's own files (sub-folders are modules
# of their own), picked up by glob: a new file needs no CMake edit.
#
# How the build refuses a use that is not declared: with clang, the folders
# are described as clang modules (a module map listing each folder's headers
# and the folders it uses) and every module compiles with -fmodules-decluse,
# so an include of a folder the module does not name fails with "module X
# does not depend on a module exporting ...". No clang module is ever built:
# the map only says who owns which header. An include inside a header is
# checked when the header's own module compiles it, so each module also
# compiles one generated file that includes each of its headers (which also
# makes every header compile on its own).
#
# Other compilers (the mingw-w64 build) get no such check; the `modules.src`
# test compares the includes the sources really make with the declared graph
# that quorvane_modules_done() writes to <build>/module_graph.txt.

set(QUORVANE_MODULE_SOURCE_DIR ${PROJECT_SOURCE_DIR}/src)
set(QUORVANE_MODULE_GRAPH ${CMAKE_BINARY_DIR}/module_graph.txt)

function(_quorvane_module_key folder out)
  string(MAKE_C_IDENTIFIER "${folder}" key)
  set(${out} ${key} PARENT_SCOPE)
endfunction()

function(quorvane_module folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "EXECUTABLE;WIN32_SUBSYSTEM;ONLY_ON_WINDOWS;NOT_ON_WINDOWS" "TARGET" "USES;LIBRARIES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "quorvane_module(${folder}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT IS_DIRECTORY ${QUORVANE_MODULE_SOURCE_DIR}/${folder})
    message(FATAL_ERROR "quorvane_module(${folder}): there is no folder src/${folder}")
  endif()
  get_property(declared GLOBAL PROPERTY QUORVANE_MODULES)
  if(folder IN_LIST declared)
    message(FATAL_ERROR "quorvane_module(${folder}): declared twice")
  endif()
  foreach(used ${arg_USES})
    if(NOT used IN_LIST declared)
      message(FATAL_ERROR "quorvane_module(${folder}) uses ${used}, which is not declared above it. "
                          "Modules are declared in the order of their uses, so that no two of them "
                          "can use each other, directly or through others.")
    endif()
  endforeach()
  if(NOT arg_TARGET)
    get_filename_component(base ${folder} NAME)
    set(arg_TARGET quorvane_${base})
  endif()

  _quorvane_module_key(${folder} key)
  set_property(GLOBAL APPEND PROPERTY QUORVANE_MODULES ${folder})
  set_property(GLOBAL PROPERTY QUORVANE_MODULE_USES_${key} ${arg_USES})
  set(compiled TRUE)
  if((arg_ONLY_ON_WINDOWS AND NOT WIN32) OR (arg_NOT_ON_WINDOWS AND WIN32))
    if(arg_EXECUTABLE)
      return()  # declared, for the graph, but not built here
    endif()
    # Nothing is compiled, but the headers that need no system of their
    # own stay within reach of what links the module (the unit tests check
    # a few of the Windows backend's).
    set(compiled FALSE)
  endif()
  set_property(GLOBAL APPEND PROPERTY QUORVANE_MODULES_BUILT ${folder})
  set_property(GLOBAL PROPERTY QUORVANE_MODULE_COMPILED_${key} ${compiled})
  set_property(GLOBAL PROPERTY QUORVANE_MODULE_TARGET_${key} ${arg_TARGET})

  set(dir ${QUORVANE_MODULE_SOURCE_DIR}/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  file(GLOB resources CONFIGURE_DEPENDS ${dir}/*.rc)
  set_property(GLOBAL PROPERTY QUORVANE_MODULE_HEADERS_${key} ${headers})

  if(arg_EXECUTABLE)
    set(subsystem)
    if(arg_WIN32_SUBSYSTEM)
      set(subsystem WIN32)
    endif()
    add_executable(${arg_TARGET} ${subsystem} ${sources} ${headers} ${resources})
  elseif(sources AND compiled)
    add_library(${arg_TARGET} STATIC ${sources} ${headers})
  else()
    add_library(${arg_TARGET} INTERFACE)
  endif()
  set_property(GLOBAL PROPERTY QUORVANE_MODULE_SOURCES_${key} ${sources} ${headers} ${resources})
  set_property(GLOBAL PROPERTY QUORVANE_MODULE_LIBRARIES_${key} ${arg_LIBRARIES})
  _quorvane_module_link(${folder} ${arg_TARGET} "")
endfunction()

# Links a module's target (or a copy of it whose targets' names start with
# `prefix`) with the modules it uses and the libraries it names.
function(_quorvane_module_link folder target prefix)
  _quorvane_module_key(${folder} key)
  get_property(uses GLOBAL PROPERTY QUORVANE_MODULE_USES_${key})
  get_property(libraries GLOBAL PROPERTY QUORVANE_MODULE_LIBRARIES_${key})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  elseif(type STREQUAL "EXECUTABLE")
    set(scope PRIVATE)
  else()
    set(scope PUBLIC)
  endif()
  target_include_directories(${target} ${scope} ${QUORVANE_MODULE_SOURCE_DIR})
  foreach(used ${uses})
    _quorvane_module_key(${used} used_key)
    get_property(used_target GLOBAL PROPERTY QUORVANE_MODULE_TARGET_${used_key})
    if(NOT used_target)
      message(FATAL_ERROR "module ${folder} uses ${used}, which is not built on this platform")
    endif()
    target_link_libraries(${target} ${scope} ${prefix}${used_target})
  endforeach()
  get_property(compiled GLOBAL PROPERTY QUORVANE_MODULE_COMPILED_${key})
  if(libraries AND compiled)
    target_link_libraries(${target} ${scope} ${libraries})
  endif()
endfunction()

# A second build of every library module, with targets named <prefix><name>,
# for builds that compile the same code with other options (the fuzz
# targets' coverage instrumentation). Returns the copies' names.
function(quorvane_module_copies prefix out)
  get_property(built GLOBAL PROPERTY QUORVANE_MODULES_BUILT)
  set(copies)
  foreach(folder ${built})
    _quorvane_module_key(${folder} key)
    get_property(target GLOBAL PROPERTY QUORVANE_MODULE_TARGET_${key})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      continue()
    endif()
    set(copy ${prefix}${target})
    if(type STREQUAL "INTERFACE_LIBRARY")
      add_library(${copy} INTERFACE)
    else()
      get_property(sources GLOBAL PROPERTY QUORVANE_MODULE_SOURCES_${key})
      add_library(${copy} STATIC ${sources})
    endif()
    _quorvane_module_link(${folder} ${copy} ${prefix})
    _quorvane_module_compile_as(${folder} ${copy})
    list(APPEND copies ${copy})
  endforeach()
  set(${out} ${copies} PARENT_SCOPE)
endfunction()

# The options a compile of module `folder`'s sources takes, set on `target`
# (the module itself, its header check or a copy).
function(_quorvane_module_compile_as folder target)
  get_property(map GLOBAL PROPERTY QUORVANE_MODULE_MAP)
  get_target_property(type ${target} TYPE)
  if(map AND NOT type STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${target} PRIVATE
      $<$<COMPILE_LANGUAGE:CXX>:-fmodules-decluse -fmodule-name=${folder} -fmodule-map-file=${map}>)
  endif()
endfunction()

function(quorvane_modules_done)
  get_property(declared GLOBAL PROPERTY QUORVANE_MODULES)
  get_property(built GLOBAL PROPERTY QUORVANE_MODULES_BUILT)

  # Every folder that holds C++ files is a module.
  file(GLOB_RECURSE all_files LIST_DIRECTORIES false RELATIVE ${QUORVANE_MODULE_SOURCE_DIR}
       ${QUORVANE_MODULE_SOURCE_DIR}/*.cpp ${QUORVANE_MODULE_SOURCE_DIR}/*.h)
  foreach(file ${all_files})
    get_filename_component(folder ${file} DIRECTORY)
    if(NOT folder IN_LIST declared)
      message(FATAL_ERROR "src/${file} lies in src/${folder}, which is not declared as a module: "
                          "add quorvane_module(${folder} USES ...) to src/CMakeLists.txt")
    endif()
  endforeach()

  # The declared graph, for modules.src.
  set(graph "# folder: the folders it uses (declared in src/CMakeLists.txt)\n")
  foreach(folder ${declared})
    _quorvane_module_key(${folder} key)
    get_property(uses GLOBAL PROPERTY QUORVANE_MODULE_USES_${key})
    list(JOIN uses " " uses_text)
    string(APPEND graph "${folder}: ${uses_text}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${QUORVANE_MODULE_GRAPH} CONTENT "${graph}" @ONLY)

  # The module map for clang. Its name carries a hash of the graph: a
  # changed graph changes every module's compile line, so nothing compiled
  # under the old one (ccache included) passes for checked. The header
  # lists may change under the same name: they follow the files on disk.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    string(MD5 graph_hash "${graph}")
    string(SUBSTRING ${graph_hash} 0 12 graph_hash)
    file(GLOB old_maps ${CMAKE_BINARY_DIR}/modules-*.modulemap)
    set(map ${CMAKE_BINARY_DIR}/modules-${graph_hash}.modulemap)
    list(REMOVE_ITEM old_maps ${map})
    if(old_maps)
      file(REMOVE ${old_maps})
    endif()
    set(text "// Which folder owns which header, and which folders each may include.\n")
    foreach(folder ${built})
      _quorvane_module_key(${folder} key)
      get_property(uses GLOBAL PROPERTY QUORVANE_MODULE_USES_${key})
      get_property(headers GLOBAL PROPERTY QUORVANE_MODULE_HEADERS_${key})
      string(APPEND text "module \"${folder}\" {\n")
      foreach(header ${headers})
        string(APPEND text "  textual header \"${header}\"\n")
      endforeach()
      foreach(used ${uses})
        string(APPEND text "  use \"${used}\"\n")
      endforeach()
      string(APPEND text "}\n")
    endforeach()
    file(CONFIGURE OUTPUT ${map} CONTENT "${text}" @ONLY)
    set_property(GLOBAL PROPERTY QUORVANE_MODULE_MAP ${map})
  endif()

  # Compile options, and one file per module that includes each header.
  foreach(folder ${built})
    _quorvane_module_key(${folder} key)
    get_property(target GLOBAL PROPERTY QUORVANE_MODULE_TARGET_${key})
    _quorvane_module_compile_as(${folder} ${target})
    get_property(headers GLOBAL PROPERTY QUORVANE_MODULE_HEADERS_${key})
    get_property(compiled GLOBAL PROPERTY QUORVANE_MODULE_COMPILED_${key})
    if(headers AND compiled)
      set(text "// Each header of src/${folder}, compiled as the module compiles it.\n")
      foreach(header ${headers})
        file(RELATIVE_PATH relative ${QUORVANE_MODULE_SOURCE_DIR} ${header})
        string(APPEND text "#include \"${relative}\"\n")
      endforeach()
      set(check_source ${CMAKE_BINARY_DIR}/module_headers/${key}.cpp)
      file(CONFIGURE OUTPUT ${check_source} CONTENT "${text}" @ONLY)
      add_library(${target}_headers OBJECT ${check_source})
      _quorvane_module_compile_as(${folder} ${target}_headers)
      # The header check sees what the module sees.
      _quorvane_module_link(${folder} ${target}_headers "")
    endif()
  endforeach()
endfunction()
