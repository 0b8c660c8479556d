# Helpers that keep each module's CMakeLists.txt to a few lines.

set_property(GLOBAL PROPERTY CORVANTA_CORE_MODULES "")
set_property(GLOBAL PROPERTY CORVANTA_LAYERS "")

# Layering: a module may include its own headers and those of its DEPS (and
# theirs), nothing else. The layering test checks every module's includes
# against the list written below. With CORVANTA_STRICT_INCLUDES each module
# also compiles against its own include root, so an undeclared include fails
# to compile at once; it changes every compile line, so switching it costs a
# full rebuild.
option(CORVANTA_STRICT_INCLUDES "Compile each module against its own include root" ON)

# corvanta_layer(<target> HEADERS <files>... SOURCES <files>... DEPS <targets>...)
# Records a target's files and dependencies for the layering test, and gives
# the target its include root(s).
function(corvanta_layer target)
  cmake_parse_arguments(ARG "" "SCOPE" "HEADERS;SOURCES;DEPS" ${ARGN})
  set(sources "")
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${source})
  endforeach()
  list(JOIN sources "," sources)
  list(JOIN ARG_HEADERS "," headers)
  list(JOIN ARG_DEPS "," deps)
  set_property(GLOBAL APPEND_STRING PROPERTY CORVANTA_LAYERS
    "module|${target}\nheaders|${headers}\nsources|${sources}\ndeps|${deps}\n")
  if(CORVANTA_STRICT_INCLUDES)
    corvanta_include_root(${target} ${ARG_SCOPE} ${ARG_HEADERS})
  else()
    target_include_directories(${target} ${ARG_SCOPE} ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/libs)
  endif()
endfunction()

# corvanta_include_root(<target> <scope> <headers>...)
# The include root of a target: a folder of the build tree holding links to
# the given headers under their paths below src/ or libs/ (a header is still
# included as "services/history/history_service.hpp"). A target sees its own
# root and, through what it links, its dependencies' roots, and nothing else:
# including a header of a module that is not among the DEPS fails to compile.
function(corvanta_include_root target scope)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  file(REMOVE_RECURSE ${root})
  foreach(header IN LISTS ARGN)
    string(FIND "${header}" "${PROJECT_SOURCE_DIR}/src/" in_src)
    if(in_src EQUAL 0)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${header})
    else()
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/libs ${header})
    endif()
    get_filename_component(folder ${root}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${header} ${root}/${relative} SYMBOLIC)
  endforeach()
  file(MAKE_DIRECTORY ${root})
  target_include_directories(${target} ${scope} ${root})
endfunction()

# The headers of the calling folder that belong to a module: all of them, or
# with SOURCES, those named like one of its sources plus those named like no
# source of the folder (shared declarations).
function(corvanta_module_headers out recursive sources)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(recursive)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.hpp ${dir}/*.h ${dir}/*.def)
  else()
    file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.hpp ${dir}/*.h ${dir}/*.def)
  endif()
  if(sources)
    file(GLOB folder_sources ${dir}/*.cpp)
    set(kept "")
    foreach(header IN LISTS headers)
      get_filename_component(stem ${header} NAME_WE)
      if("${dir}/${stem}.cpp" IN_LIST sources OR "${stem}.cpp" IN_LIST sources
          OR NOT "${dir}/${stem}.cpp" IN_LIST folder_sources)
        list(APPEND kept ${header})
      endif()
    endforeach()
    set(headers ${kept})
  endif()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# corvanta_module(<name> [DEPS <targets>...] [SHELL] [RECURSIVE])
# Builds every .cpp of the calling folder into a static library. Modules are
# part of corvanta_core unless marked SHELL (they need a display). A module
# includes only its own headers and those of its DEPS (and theirs).
function(corvanta_module name)
  cmake_parse_arguments(ARG "SHELL;RECURSIVE" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  elseif(ARG_RECURSIVE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  corvanta_module_headers(headers "${ARG_RECURSIVE}" "${ARG_SOURCES}")
  if(NOT sources)
    # A module still being written: headers only for now.
    add_library(${name} INTERFACE)
    corvanta_layer(${name} SCOPE INTERFACE HEADERS ${headers} DEPS ${ARG_DEPS})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    add_library(${name} STATIC ${sources})
    corvanta_layer(${name} SCOPE PUBLIC HEADERS ${headers} SOURCES ${sources} DEPS ${ARG_DEPS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  if(NOT ARG_SHELL)
    set_property(GLOBAL APPEND PROPERTY CORVANTA_CORE_MODULES ${name})
  endif()
endfunction()

# corvanta_core: everything that needs no display, as one link target; and
# the layer list of every module for the layering test.
function(corvanta_finish_core)
  get_property(layers GLOBAL PROPERTY CORVANTA_LAYERS)
  file(WRITE ${CMAKE_BINARY_DIR}/module_layers.txt "${layers}")
  get_property(modules GLOBAL PROPERTY CORVANTA_CORE_MODULES)
  add_library(corvanta_core INTERFACE)
  target_link_libraries(corvanta_core INTERFACE ${modules})
endfunction()

# corvanta_carried_module(<target> FILE <name> SOURCES <files>... DEPS <targets>...
#   [SEES <targets>...] [LINK <targets>...] [ALSO_COMPILES <files>...])
# A part of the program built as a module of its own (program_modules.hpp),
# <name>.so, exporting only its entry point. It sees the headers of SEES
# without linking them (the library that carries the module cannot be linked
# into it) and links LINK; ALSO_COMPILES are sources of another module it
# needs. Its includes are checked against DEPS like any module's.
function(corvanta_carried_module target)
  cmake_parse_arguments(ARG "" "FILE" "SOURCES;DEPS;SEES;LINK;ALSO_COMPILES" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES} ${ARG_ALSO_COMPILES})
  corvanta_layer(${target} SCOPE PRIVATE SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS})
  foreach(seen IN LISTS ARG_SEES)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${seen},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_link_libraries(${target} PRIVATE ${ARG_LINK})
  target_link_options(${target} PRIVATE LINKER:--no-undefined LINKER:--exclude-libs,ALL)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${ARG_FILE}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# corvanta_embed_module(<library> <module target> <symbol>)
# Carries the module's stripped image in <library> as the bytes between
# <symbol> and <symbol>_end, for load_embedded_module (program_modules.hpp).
function(corvanta_embed_module library module symbol)
  set(image ${CMAKE_CURRENT_BINARY_DIR}/${module}.stripped.so)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${module}_image.cpp)
  add_custom_command(OUTPUT ${image} ${source}
    COMMAND ${CMAKE_STRIP} --strip-all -o ${image} $<TARGET_FILE:${module}>
    COMMAND ${CMAKE_COMMAND} -DMODULE=${image} -DOUTPUT=${source} -DSYMBOL=${symbol}
      -P ${PROJECT_SOURCE_DIR}/cmake/embed_module.cmake
    DEPENDS ${module} ${PROJECT_SOURCE_DIR}/cmake/embed_module.cmake
    COMMENT "Embedding ${module}")
  target_sources(${library} PRIVATE ${source})
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${image})
endfunction()

# corvanta_test(<name> SOURCES <files>... [DEPS <targets>...] [LABELS <labels>...])
# One GoogleTest executable; its cases are listed to CTest when tests run.
function(corvanta_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  # A listed source that is missing (a renamed test) stops the configure
  # instead of silently dropping out of the run.
  foreach(source IN LISTS ARG_SOURCES)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${source} AND NOT EXISTS ${source})
      message(FATAL_ERROR "${name}: ${source} does not exist")
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE corvanta_test_support ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# corvanta_benchmark(<name> SOURCES <files>... [DEPS <targets>...])
function(corvanta_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  foreach(source IN LISTS ARG_SOURCES)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${source} AND NOT EXISTS ${source})
      message(FATAL_ERROR "${name}: ${source} does not exist")
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE corvanta_test_support ${ARG_DEPS} benchmark::benchmark_main)
endfunction()
