# add_terminal_program(NAME
#     ABOUT "what it is"   as the home screen, --help and the runner's messages say it
#     RC file.rc
#     ICON picture ICON_FORMATS "SIZExBITS;..."   drawn by tools/make_icon, or
#     ICON file.ico                               an icon file of the program's folder
#     CODE sources...   the dialog and the operations behind it
#     APP sources...    the application object and the exit-time power-down
#     [TEST_ONLY])      a program of the tests: built with them, never installed
#
# Builds a program of the terminal for the host, each source listed once:
#   NAME_code       OBJECT: CODE, which tests and benchmarks link too
#   NAME_app        OBJECT: APP, only ever in the executable
#   NAME_resources  INTERFACE: the compiled .res (NAME_RES="path" for tests),
#                   built from the .rc by windres with the program's .ico
#   NAME            the executable: both object libraries, the .res linked
#                   into its image, the board's start-up and the platform
# and adds it to the build's list of programs (TERMINAL_PROGRAMS), from which
# terminal-sim's table of programs, the install and the Win32 build follow.
# The program's sources see only the SDK (platform/include), power_down/ and
# their own folder: nothing of the platform's inside.

# An object library of terminal code: the SDK headers, power_down/ and `folder`, nothing else.
function(add_terminal_code target folder)
  add_library(${target} OBJECT ${ARGN})
  target_include_directories(${target} PUBLIC ${folder} PRIVATE ${PROJECT_SOURCE_DIR}/power_down)
  target_link_libraries(${target} PUBLIC ce_sdk)
endfunction()

function(add_terminal_program name)
  cmake_parse_arguments(P "TEST_ONLY" "ABOUT;RC;ICON" "ICON_FORMATS;CODE;APP" ${ARGN})
  if(NOT P_ABOUT)
    message(FATAL_ERROR "add_terminal_program(${name}): ABOUT says what the program is")
  endif()
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/generated)
  file(MAKE_DIRECTORY ${gen})
  string(TOUPPER ${name} upper)

  if(P_ICON MATCHES "\\.ico$")
    set(icon ${folder}/${P_ICON})
  else()
    set(icon ${gen}/${name}.ico)
    add_custom_command(
      OUTPUT ${icon}
      COMMAND make_icon ${icon} ${P_ICON} ${P_ICON_FORMATS}
      DEPENDS make_icon
      COMMENT "Drawing ${name}.ico")
  endif()
  add_custom_command(
    OUTPUT ${gen}/${name}.res
    COMMAND ${WINDRES} --preprocessor=${HOST_CPP} --preprocessor-arg=-DRC_INVOKED
            -I${folder} -I${PROJECT_SOURCE_DIR}/platform/include
            -I${PROJECT_SOURCE_DIR}/platform/include/host -I${gen}
            -i ${folder}/${P_RC} -O res -o ${gen}/${name}.res
    DEPENDS ${folder}/${P_RC} ${folder}/resource.h ${icon}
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

  set_property(GLOBAL APPEND PROPERTY TERMINAL_PROGRAMS ${name})

  set(RES_FILE ${gen}/${name}.res)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/embed_resources.S.in ${gen}/${name}_resources.S @ONLY)
  set_source_files_properties(${gen}/${name}_resources.S PROPERTIES OBJECT_DEPENDS ${gen}/${name}.res)
  add_executable(${name} ${gen}/${name}_resources.S)
  add_dependencies(${name} ${name}_res)
  target_link_libraries(${name} PRIVATE ${name}_app ${name}_code terminal_boot ce_crt terminal_core ce_console ce_platform)
  use_static_runtime(${name} WHOLE)
  set_target_properties(${name} PROPERTIES TERMINAL_ABOUT "${P_ABOUT}" TERMINAL_TEST_ONLY "${P_TEST_ONLY}")
endfunction()

# The programs declared so far; with INSTALLED, only those a user gets.
function(get_terminal_programs out)
  cmake_parse_arguments(G "INSTALLED" "" "" ${ARGN})
  get_property(all GLOBAL PROPERTY TERMINAL_PROGRAMS)
  set(chosen "")
  foreach(name IN LISTS all)
    get_target_property(testOnly ${name} TERMINAL_TEST_ONLY)
    if(NOT (G_INSTALLED AND testOnly))
      list(APPEND chosen ${name})
    endif()
  endforeach()
  set(${out} ${chosen} PARENT_SCOPE)
endfunction()
