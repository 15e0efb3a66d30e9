# client_scramble_bundle(TARGET name INPUT packed OUTPUT file [DEPENDS targets...])
# Scrambles the packed bundle `packed` into `file` with content-scramble at build time, the form in
# which the client finds its content on disk. List the target that packs `packed` in DEPENDS.
#
# client_add_content_bundle(TARGET name SOURCE dir OUTPUT file [NAME bundleName] [DEFLATE])
# Packs the readable folder `dir` (stage_add_bundle) and scrambles the result into `file`.
function(client_scramble_bundle)
    cmake_parse_arguments(ARG "" "TARGET;INPUT;OUTPUT" "DEPENDS" ${ARGN})
    if(NOT ARG_TARGET OR NOT ARG_INPUT OR NOT ARG_OUTPUT)
        message(FATAL_ERROR "client_scramble_bundle needs TARGET, INPUT and OUTPUT")
    endif()
    get_filename_component(_input "${ARG_INPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    get_filename_component(_output "${ARG_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    if(_input STREQUAL _output)
        message(FATAL_ERROR "client_scramble_bundle: OUTPUT must differ from INPUT, so rebuilds stay correct")
    endif()
    add_custom_command(
        OUTPUT "${_output}"
        COMMAND content-scramble "${_input}" "${_output}"
        DEPENDS content-scramble "${_input}" ${ARG_DEPENDS}
        COMMENT "Scrambling bundle ${ARG_TARGET}"
        VERBATIM)
    add_custom_target(${ARG_TARGET} DEPENDS "${_output}")
endfunction()

function(client_add_content_bundle)
    cmake_parse_arguments(ARG "DEFLATE" "TARGET;SOURCE;OUTPUT;NAME" "" ${ARGN})
    if(NOT ARG_TARGET OR NOT ARG_SOURCE OR NOT ARG_OUTPUT)
        message(FATAL_ERROR "client_add_content_bundle needs TARGET, SOURCE and OUTPUT")
    endif()
    if(NOT COMMAND stage_add_bundle)
        include("${PROJECT_SOURCE_DIR}/cmake/StageBundle.cmake")
    endif()
    get_filename_component(_output "${ARG_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    get_filename_component(_name "${_output}" NAME)
    set(_packed "${CMAKE_CURRENT_BINARY_DIR}/packed/${ARG_TARGET}/${_name}")
    set(_options)
    if(ARG_NAME)
        list(APPEND _options NAME "${ARG_NAME}")
    endif()
    if(ARG_DEFLATE)
        list(APPEND _options DEFLATE)
    endif()
    stage_add_bundle(TARGET ${ARG_TARGET}_packed SOURCE "${ARG_SOURCE}" OUTPUT "${_packed}" ${_options})
    client_scramble_bundle(TARGET ${ARG_TARGET} INPUT "${_packed}" OUTPUT "${_output}" DEPENDS ${ARG_TARGET}_packed)
endfunction()
