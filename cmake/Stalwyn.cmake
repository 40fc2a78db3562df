# One library per source folder. Sources are picked up from the folder itself, so adding a file
# to a subsystem needs no edit here; the folder's CMakeLists.txt only names what it links.
#
#   stalwyn_library(<target> [PUBLIC <targets>...] [PRIVATE <targets>...] [DEPS <targets>...])
#     builds every .cpp below the calling folder into static library <target>, leaving out
#     subfolders that are libraries of their own (they have a CMakeLists.txt). PUBLIC names what
#     the library's headers include, PRIVATE what only its sources do (DEPS is PUBLIC).
#     scripts/check-layers.py holds every include to these lists.
function(stalwyn_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(sources)
  foreach(source IN LISTS all_sources)
    get_filename_component(dir "${source}" DIRECTORY)
    set(own TRUE)
    while(NOT dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
      if(EXISTS "${dir}/CMakeLists.txt")
        set(own FALSE)
        break()
      endif()
      get_filename_component(dir "${dir}" DIRECTORY)
    endwhile()
    if(own)
      list(APPEND sources "${source}")
    endif()
  endforeach()
  if(NOT sources)
    # Header-only so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC} ${ARG_PRIVATE})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

#   stalwyn_test(<target> [DEPS <targets>...])
#     builds every .cpp below the calling folder into a GoogleTest program; each test runs in its
#     own process (gtest_discover_tests), so static managers start fresh.
function(stalwyn_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} stalwyn_testsupport GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE STALWYN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

#   stalwyn_bench(<target> <source> [DEPS <targets>...])
function(stalwyn_bench target source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${target} ${source})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
