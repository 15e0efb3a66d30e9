# stage_add_bundle(TARGET name SOURCE dir OUTPUT file [NAME bundleName] [DEFLATE])
# Packs the readable folder `dir` into `file` with stage-pack at build time. The bundle is rebuilt
# when any file under the folder (or the packer) changes; files added or removed are picked up at
# the next configure, which the glob triggers by itself. Depend on `name` and pass `file` to the
# code that reads it (for tests: a compile definition).
function(stage_add_bundle)
    cmake_parse_arguments(ARG "DEFLATE" "TARGET;SOURCE;OUTPUT;NAME" "" ${ARGN})
    if(NOT ARG_TARGET OR NOT ARG_SOURCE OR NOT ARG_OUTPUT)
        message(FATAL_ERROR "stage_add_bundle needs TARGET, SOURCE and OUTPUT")
    endif()
    get_filename_component(_source "${ARG_SOURCE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_filename_component(_output "${ARG_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    file(GLOB_RECURSE _inputs CONFIGURE_DEPENDS LIST_DIRECTORIES false "${_source}/*")
    set(_options)
    if(ARG_NAME)
        list(APPEND _options --name "${ARG_NAME}")
    endif()
    if(ARG_DEFLATE)
        list(APPEND _options --deflate)
    endif()
    add_custom_command(
        OUTPUT "${_output}"
        COMMAND stage-pack "${_source}" "${_output}" ${_options}
        DEPENDS stage-pack ${_inputs}
        COMMENT "Packing bundle ${ARG_TARGET}"
        VERBATIM)
    add_custom_target(${ARG_TARGET} DEPENDS "${_output}")
endfunction()
