# client_fuzz_targets(LIBRARY <lib> TARGETS <name>:<Entry>[:<max length>]... [DEPS <lib>...])
# The libFuzzer targets of one subsystem, called from <subsystem>/fuzz/CMakeLists.txt (configure with clang
# and -DCLIENT_FUZZ=ON). Instruments the subsystem's library for coverage and AddressSanitizer and builds
# <subsystem>_fuzz_<name> for each entry, driving <Entry> of <subsystem>/tests/fuzz/FuzzEntries.cpp; a
# maximum length (bytes) lets its inputs grow past libFuzzer's default of 4,096 (-max_len still overrides). After
# linking, a target writes its seeds made in code to <build>/fuzz-seeds/<name>, where ./dev.sh fuzz finds
# them beside the committed corpus <subsystem>/fuzz/corpus/<name>.
include_guard(GLOBAL)

function(client_fuzz_targets)
    cmake_parse_arguments(ARG "" "LIBRARY" "TARGETS;DEPS" ${ARGN})
    get_filename_component(_subsystem_dir "${CMAKE_CURRENT_SOURCE_DIR}" DIRECTORY)
    get_filename_component(_subsystem "${_subsystem_dir}" NAME)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(WARNING "CLIENT_FUZZ needs clang; the ${_subsystem} fuzz targets are skipped")
        return()
    endif()

    target_compile_options(${ARG_LIBRARY} PRIVATE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
    # Whatever links the instrumented library (the test executables too) needs the sanitizer runtime, which
    # also holds the coverage callbacks.
    target_link_options(${ARG_LIBRARY} INTERFACE -fsanitize=address)

    set(_dir "${_subsystem_dir}/tests/fuzz")
    # The entries are compiled once for all targets (the name keeps clear of dev.sh's *_fuzz_* discovery).
    set(_entries ${_subsystem}_fuzzentries)
    add_library(${_entries} OBJECT "${_dir}/FuzzEntries.cpp")
    target_compile_definitions(${_entries} PRIVATE CLIENT_TEST_SOURCE_DIR="${_subsystem_dir}")
    target_compile_options(${_entries} PRIVATE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
    target_link_libraries(${_entries} PRIVATE ${ARG_LIBRARY} ${ARG_DEPS} client_testsupport_stage client_warnings)
    foreach(pair IN LISTS ARG_TARGETS)
        string(REPLACE ":" ";" pair "${pair}")
        list(GET pair 0 _name)
        list(GET pair 1 _entry)
        set(_max_len 0)
        list(LENGTH pair _parts)
        if(_parts GREATER 2)
            list(GET pair 2 _max_len)
        endif()
        set(_target ${_subsystem}_fuzz_${_name})
        add_executable(${_target} "${_dir}/LibFuzzerMain.cpp" $<TARGET_OBJECTS:${_entries}>)
        target_compile_definitions(${_target} PRIVATE CLIENT_FUZZ_ENTRY=${_entry} CLIENT_FUZZ_NAME="${_name}"
            CLIENT_FUZZ_MAX_LEN=${_max_len})
        target_compile_options(${_target} PRIVATE -fsanitize=fuzzer,address -fno-omit-frame-pointer)
        target_link_options(${_target} PRIVATE -fsanitize=fuzzer,address)
        target_link_libraries(${_target} PRIVATE ${ARG_LIBRARY} ${ARG_DEPS} client_testsupport_stage client_warnings)
        add_custom_command(TARGET ${_target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E env CLIENT_FUZZ_WRITE_SEEDS=${CMAKE_BINARY_DIR}/fuzz-seeds/${_name}
                    $<TARGET_FILE:${_target}>
            COMMENT "Writing the made seeds of ${_target}"
            VERBATIM)
    endforeach()
endfunction()
