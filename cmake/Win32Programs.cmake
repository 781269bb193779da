# The programs built by the Win32 toolchain against its own Windows headers:
# the same program folders, the framework over the system's user32, and a
# stand-in for the CE kernel's DLL (coredll.dll) that answers every kernel
# call the programs make from the terminal serving the run. Included by the
# top-level list when it is configured with cmake/Win32Toolchain.cmake;
# HOST_GENERATED names the host build's folder of generated icons.
enable_language(RC)
set(PLATFORM ${PROJECT_SOURCE_DIR}/platform)
add_compile_definitions(UNICODE _UNICODE)
add_compile_options(-Wall -Wno-unused-parameter)
# One file to copy beside the programs: no runtime DLLs of the toolchain.
add_link_options(-static -static-libgcc -static-libstdc++)

add_library(ce_sdk INTERFACE)
target_include_directories(ce_sdk INTERFACE ${PLATFORM}/include)

# What both the framework and the kernel's DLL use: events and their wire
# form, and the user's actions as a script's lines say them.
add_library(ce_win32_events STATIC
  ${PLATFORM}/text/utf.cpp
  ${PLATFORM}/text/excerpt.cpp
  ${PLATFORM}/text/join.cpp
  ${PLATFORM}/text/json_string.cpp
  ${PLATFORM}/wm/dialog_key.cpp
  ${PLATFORM}/wm/script_verbs.cpp
  ${PLATFORM}/wm/script.cpp
  ${PLATFORM}/wm/user_action.cpp
  ${PLATFORM}/wm/user_event.cpp
  ${PLATFORM}/trace/event.cpp
  ${PLATFORM}/trace/event_kind.cpp
  ${PLATFORM}/trace/events.cpp
  ${PLATFORM}/trace/narration_text.cpp
  ${PLATFORM}/bridge/wire.cpp
  ${PLATFORM}/bridge/verbs.cpp)
target_include_directories(ce_win32_events PUBLIC ${PLATFORM})
target_link_libraries(ce_win32_events PUBLIC ce_sdk)

add_library(coredll SHARED
  ${PLATFORM}/win32/coredll.cpp
  ${PLATFORM}/win32/coredll.def
  ${PLATFORM}/win32/script_agent.cpp
  ${PLATFORM}/win32/terminal_link.cpp
  ${PLATFORM}/kernel/debug_output.cpp)
set_target_properties(coredll PROPERTIES PREFIX "" OUTPUT_NAME coredll)
target_link_libraries(coredll PRIVATE ce_win32_events)

add_library(ce_framework STATIC
  ${PLATFORM}/mfc/cmd_target.cpp
  ${PLATFORM}/mfc/cstring.cpp
  ${PLATFORM}/mfc/dialog.cpp
  ${PLATFORM}/mfc/win_app.cpp
  ${PLATFORM}/mfc/win_main.cpp
  ${PLATFORM}/mfc/wnd.cpp
  ${PLATFORM}/win32/afx_platform_win32.cpp)
target_link_libraries(ce_framework PUBLIC ce_win32_events)

# The same signature as the host's; here a Unicode GUI executable whose
# kernel calls are imported from coredll.dll ahead of kernel32.
function(add_terminal_program name)
  cmake_parse_arguments(P "TEST_ONLY" "ABOUT;RC;ICON" "ICON_FORMATS;CODE;APP" ${ARGN})
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${folder})
  add_executable(${name} WIN32 ${P_CODE} ${P_APP} ${P_RC})
  target_include_directories(${name} PRIVATE ${folder} ${PROJECT_SOURCE_DIR}/power_down
                             ${HOST_GENERATED}/${rel}/generated)
  target_link_libraries(${name} PRIVATE ce_sdk ce_framework coredll)
  # The entry point is the framework's, which nothing before the start-up code asks for.
  target_link_options(${name} PRIVATE -municode -Wl,-u,wWinMain)
endfunction()

foreach(folder IN LISTS TERMINAL_PROGRAM_FOLDERS)
  add_subdirectory(${folder})
endforeach()

# For the tests: this Win32's code page tables and dialog fonts, printed (tests/wine).
add_executable(code_page_table ${PROJECT_SOURCE_DIR}/tests/wine/code_page_table.cpp)
add_executable(font_metrics ${PROJECT_SOURCE_DIR}/tests/wine/font_metrics.cpp)
target_link_libraries(font_metrics PRIVATE gdi32)
