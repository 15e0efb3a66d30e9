# Shared build settings and the helpers every subsystem folder uses.

add_library(client_warnings INTERFACE)
target_compile_options(client_warnings INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
if(CLIENT_WERROR)
    target_compile_options(client_warnings INTERFACE -Werror)
    # GCC 12 at -O3 reports false -Wrestrict/-Warray-bounds/-Wstringop-overflow findings inside libstdc++
    # (string concatenation, small memcpy); they stay warnings in optimised builds.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(client_warnings INTERFACE
            $<$<CONFIG:Release>:-Wno-error=restrict -Wno-error=array-bounds -Wno-error=stringop-overflow>)
    endif()
endif()

# Compressed debug sections: the test executables each link most of the client, and their uncompressed
# debug information alone fills a small disk.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz CLIENT_HAS_COMPRESSED_DEBUG)
if(CLIENT_HAS_COMPRESSED_DEBUG)
    add_compile_options(-gz)
    add_link_options(-gz)
endif()

if(CLIENT_SANITIZE)
    # Line tables are all a sanitizer report needs to name files and lines.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
    add_link_options(-fsanitize=address,undefined)
endif()

if(CLIENT_SHARED_LIBS)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    set(CLIENT_LIBRARY_TYPE SHARED)
else()
    set(CLIENT_LIBRARY_TYPE STATIC)
endif()

# client_subsystem(NAME <folder> [EXCLUDE_REGEX re] [DEPS ...] [PRIVATE_DEPS ...])
# Builds client_<folder> from every .cpp of the folder outside tests/, so adding a file needs no
# CMake edit. Public headers are included from the repository root ("net/TCPClient.h").
function(client_subsystem)
    cmake_parse_arguments(ARG "" "NAME;EXCLUDE_REGEX" "DEPS;PRIVATE_DEPS" ${ARGN})
    if(NOT ARG_EXCLUDE_REGEX)
        set(ARG_EXCLUDE_REGEX "^$")
    endif()
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
    list(FILTER _sources EXCLUDE REGEX "/tests/")
    list(FILTER _sources EXCLUDE REGEX "${ARG_EXCLUDE_REGEX}")
    if(NOT _sources)
        set(_empty "${CMAKE_CURRENT_BINARY_DIR}/client_${ARG_NAME}_empty.cpp")
        file(WRITE "${_empty}" "// No sources yet.\n")
        set(_sources "${_empty}")
    endif()
    set(_target client_${ARG_NAME})
    add_library(${_target} ${CLIENT_LIBRARY_TYPE} ${_sources})
    add_library(Client::${ARG_NAME} ALIAS ${_target})
    target_include_directories(${_target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${_target} PUBLIC ${ARG_DEPS} PRIVATE client_warnings ${ARG_PRIVATE_DEPS})
    if(CLIENT_SHARED_LIBS)
        # As with a static library, what links this one also links its private dependencies (tests use
        # some of them directly).
        foreach(_dep IN LISTS ARG_PRIVATE_DEPS)
            target_link_libraries(${_target} INTERFACE "$<LINK_ONLY:${_dep}>")
        endforeach()
    endif()
endfunction()

# client_subsystem_tests(NAME <folder> [DEPS ...] [DEFINITIONS ...])
# Builds <folder>_tests from <folder>/tests/*.cpp and, for each sub-folder tests/<area>/ holding
# .cpp files, a separate <folder>_<area>_tests, so one area's tests build on their own. Every test
# case is registered with CTest under the label <folder>, named as GoogleTest names it (a parameterised
# case by its name generator, never by the bytes of its parameter).
function(client_subsystem_tests)
    cmake_parse_arguments(ARG "" "NAME" "DEPS;DEFINITIONS" ${ARGN})
    if(NOT CLIENT_TESTS)
        return()
    endif()
    set(_dir "${CMAKE_CURRENT_SOURCE_DIR}/tests")
    file(GLOB _top CONFIGURE_DEPENDS "${_dir}/*.cpp")
    if(_top)
        _client_test_executable(${ARG_NAME}_tests "${ARG_NAME}" "${_top}")
    endif()
    file(GLOB _subs LIST_DIRECTORIES true "${_dir}/*")
    foreach(sub IN LISTS _subs)
        if(IS_DIRECTORY "${sub}")
            file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${sub}/*.cpp")
            if(_sources)
                get_filename_component(_area "${sub}" NAME)
                _client_test_executable(${ARG_NAME}_${_area}_tests "${ARG_NAME}" "${_sources}")
            endif()
        endif()
    endforeach()
endfunction()

macro(_client_test_executable target label sources)
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} client_warnings GTest::gtest GTest::gmock GTest::gtest_main)
    # Tests find their data from the source folder, not from __FILE__ (which a compiler cache may
    # make relative to the build).
    target_compile_definitions(${target} PRIVATE ${ARG_DEFINITIONS} CLIENT_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    gtest_discover_tests(${target}
        PROPERTIES LABELS ${label}
        DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES
        WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
endmacro()
