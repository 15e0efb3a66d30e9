# Third-party libraries, all from Debian's packages (tools/debian-packages.txt).
# Each is linked PRIVATE by the layer that wraps it.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(pugixml REQUIRED)
find_package(fmt REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json REQUIRED)

pkg_check_modules(LUA52 REQUIRED IMPORTED_TARGET lua5.2)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# CRC-32 of bundle payloads at memory speed (zlib's is several times slower).
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)

find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

# Header-only libraries.

find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(client_dep_asio INTERFACE)
target_include_directories(client_dep_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(client_dep_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(client_dep_asio INTERFACE Threads::Threads)

find_path(UTFCPP_INCLUDE_DIR utf8.h PATH_SUFFIXES utf8cpp REQUIRED)
add_library(client_dep_utfcpp INTERFACE)
target_include_directories(client_dep_utfcpp SYSTEM INTERFACE ${UTFCPP_INCLUDE_DIR})

find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
add_library(client_dep_httplib INTERFACE)
target_include_directories(client_dep_httplib SYSTEM INTERFACE ${HTTPLIB_INCLUDE_DIR})
target_link_libraries(client_dep_httplib INTERFACE Threads::Threads)
# Debian ships cpp-httplib as a compiled library: link it, with the options it was built with.
pkg_check_modules(HTTPLIB_PC QUIET IMPORTED_TARGET cpp-httplib)
if(HTTPLIB_PC_FOUND)
    target_link_libraries(client_dep_httplib INTERFACE PkgConfig::HTTPLIB_PC)
endif()

if(CLIENT_TESTS OR CLIENT_BENCH)
    find_package(GTest REQUIRED)
    find_package(Protobuf QUIET)
endif()
if(CLIENT_BENCH)
    find_package(benchmark REQUIRED)
    find_package(Boost QUIET COMPONENTS graph)
endif()
