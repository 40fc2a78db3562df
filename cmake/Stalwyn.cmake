# One library per source folder. Sources are picked up from the folder itself, so adding a file
# to a subsystem needs no edit here; the folder's CMakeLists.txt only names what it links.
#
# Sources below the calling folder, without those of nested folders that build a target of their
# own (a subfolder with its own CMakeLists.txt), so a folder and its subfolder never compile one
# file twice.
function(stalwyn_folder_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(list_file ${nested})
    get_filename_component(dir "${list_file}" DIRECTORY)
    string(LENGTH "${dir}/" prefix_length)
    set(kept)
    foreach(source ${sources})
      string(SUBSTRING "${source}" 0 ${prefix_length} head)
      if(NOT head STREQUAL "${dir}/")
        list(APPEND kept "${source}")
      endif()
    endforeach()
    set(sources ${kept})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

#   stalwyn_library(<target> [PUBLIC <targets>...] [PRIVATE <targets>...] [DEPS <targets>...])
#     builds every .cpp below the calling folder (without nested library folders) into static
#     library <target>. PUBLIC names what the library's headers include, PRIVATE what only its
#     sources do (DEPS is PUBLIC). scripts/check-layers.py holds every include to these lists.
function(stalwyn_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC;PRIVATE" ${ARGN})
  stalwyn_folder_sources(sources)
  if(NOT sources)
    # Header-only so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC} ${ARG_PRIVATE})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  stalwyn_coroutine_sanitizers(${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

#   stalwyn_coroutine_sanitizers(<sources>...)
#     clang 14 cannot emit coroutines with both fuzzer coverage and UBSan's "function" check
#     ("Cannot represent a difference across sections"); files holding coroutines keep every
#     other sanitizer and drop that one check in the fuzz build.
function(stalwyn_coroutine_sanitizers)
  if(NOT (STALWYN_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    return()
  endif()
  foreach(source IN LISTS ARGN)
    file(STRINGS "${source}" uses REGEX "co_(await|return|yield)" LIMIT_COUNT 1)
    if(uses)
      set_property(SOURCE "${source}" APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize=function)
    endif()
  endforeach()
endfunction()

#   stalwyn_test(<target> [DEPS <targets>...])
#     builds every .cpp below the calling folder into a GoogleTest program. ctest runs each test
#     in its own process (gtest_discover_tests); the program also passes run directly as one.
function(stalwyn_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  stalwyn_folder_sources(sources)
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
