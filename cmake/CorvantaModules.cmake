# Helpers that keep each module's CMakeLists.txt to a few lines.

set_property(GLOBAL PROPERTY CORVANTA_CORE_MODULES "")

# corvanta_module(<name> [DEPS <targets>...] [SHELL] [RECURSIVE])
# Builds every .cpp of the calling folder into a static library. Modules are
# part of corvanta_core unless marked SHELL (they need a display).
function(corvanta_module name)
  cmake_parse_arguments(ARG "SHELL;RECURSIVE" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  elseif(ARG_RECURSIVE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT sources)
    # A module still being written: headers only for now.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/libs)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/libs)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  if(NOT ARG_SHELL)
    set_property(GLOBAL APPEND PROPERTY CORVANTA_CORE_MODULES ${name})
  endif()
endfunction()

# corvanta_core: everything that needs no display, as one link target.
function(corvanta_finish_core)
  get_property(modules GLOBAL PROPERTY CORVANTA_CORE_MODULES)
  add_library(corvanta_core INTERFACE)
  target_link_libraries(corvanta_core INTERFACE ${modules})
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
