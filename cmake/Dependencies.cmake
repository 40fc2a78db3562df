# Every dependency is a Debian package installed by scripts/setup-deps.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(Freetype REQUIRED)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4)

# Header-only libraries without CMake packages.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(stalwyn_asio INTERFACE)
target_include_directories(stalwyn_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(stalwyn_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(stalwyn_asio INTERFACE Threads::Threads)

find_path(CONCURRENTQUEUE_INCLUDE_DIR concurrentqueue/concurrentqueue.h REQUIRED)
add_library(stalwyn_concurrentqueue INTERFACE)
target_include_directories(stalwyn_concurrentqueue SYSTEM INTERFACE ${CONCURRENTQUEUE_INCLUDE_DIR})

# The content server (tools/) is always built; the tests and benchmarks serve with it too.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

if(STALWYN_TESTS)
  find_package(GTest REQUIRED)
endif()
if(STALWYN_BENCH)
  find_package(benchmark REQUIRED)
  find_package(spdlog REQUIRED)
  # ICU's line-break iterator is only a speed reference for the text benchmarks.
  find_package(ICU REQUIRED COMPONENTS uc)
  # Bullet's collision world is only a speed reference for the physics step.
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
endif()
