# add_terminal_program(NAME
#     RC file.rc  ICON picture "SIZExBITS;..."
#     CODE sources...   the dialog and the operations behind it
#     APP sources...)   the application object and the exit-time power-down
#
# Builds a program of the terminal for the host, each source listed once:
#   NAME_code       OBJECT: CODE, which tests and benchmarks link too
#   NAME_app        OBJECT: APP, only ever in the executable
#   NAME_resources  INTERFACE: the compiled .res (NAME_RES="path" for tests),
#                   built from the .rc by windres with our icon generator's .ico
#   NAME            the executable: both object libraries, the .res linked
#                   into its image, the board's start-up and the platform
# The program's sources see only the SDK (platform/include), power_down/ and
# their own folder: nothing of the platform's inside.

# An object library of terminal code: the SDK headers, power_down/ and `folder`, nothing else.
function(add_terminal_code target folder)
  add_library(${target} OBJECT ${ARGN})
  target_include_directories(${target} PUBLIC ${folder} PRIVATE ${PROJECT_SOURCE_DIR}/power_down)
  target_link_libraries(${target} PUBLIC ce_sdk)
endfunction()

function(add_terminal_program name)
  cmake_parse_arguments(P "" "RC;ICON" "ICON_FORMATS;CODE;APP" ${ARGN})
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/generated)
  file(MAKE_DIRECTORY ${gen})
  string(TOUPPER ${name} upper)

  add_custom_command(
    OUTPUT ${gen}/${name}.ico
    COMMAND make_icon ${gen}/${name}.ico ${P_ICON} ${P_ICON_FORMATS}
    DEPENDS make_icon
    COMMENT "Drawing ${name}.ico")
  add_custom_command(
    OUTPUT ${gen}/${name}.res
    COMMAND ${WINDRES} --preprocessor=${HOST_CPP} --preprocessor-arg=-DRC_INVOKED
            -I${folder} -I${PROJECT_SOURCE_DIR}/platform/include
            -I${PROJECT_SOURCE_DIR}/platform/include/host -I${gen}
            -i ${folder}/${P_RC} -O res -o ${gen}/${name}.res
    DEPENDS ${folder}/${P_RC} ${folder}/resource.h ${gen}/${name}.ico
            ${PROJECT_SOURCE_DIR}/platform/include/afxres.h
            ${PROJECT_SOURCE_DIR}/platform/include/winresrc_ce.h
            ${PROJECT_SOURCE_DIR}/platform/include/host/winresrc.h
    COMMENT "Compiling ${name}'s resources")
  add_custom_target(${name}_res DEPENDS ${gen}/${name}.res)
  add_library(${name}_resources INTERFACE)
  target_compile_definitions(${name}_resources INTERFACE ${upper}_RES="${gen}/${name}.res")
  add_dependencies(${name}_resources ${name}_res)

  add_terminal_code(${name}_code ${folder} ${P_CODE})
  target_link_libraries(${name}_code PUBLIC ${name}_resources)
  add_terminal_code(${name}_app ${folder} ${P_APP})

  # terminal-sim carries every program's resources too (--version, --controls).
  set_property(GLOBAL APPEND PROPERTY TERMINAL_PROGRAMS ${name})
  set_property(GLOBAL APPEND PROPERTY TERMINAL_PROGRAM_RES ${gen}/${name}.res)

  set(RES_FILE ${gen}/${name}.res)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/embed_resources.S.in ${gen}/${name}_resources.S @ONLY)
  set_source_files_properties(${gen}/${name}_resources.S PROPERTIES OBJECT_DEPENDS ${gen}/${name}.res)
  add_executable(${name} ${gen}/${name}_resources.S)
  add_dependencies(${name} ${name}_res)
  target_link_libraries(${name} PRIVATE ${name}_app ${name}_code terminal_boot ce_crt terminal_core ce_console ce_platform)
  use_static_runtime(${name})
endfunction()
