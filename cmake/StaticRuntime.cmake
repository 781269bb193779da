# A scripted run starts two processes, terminal-sim and then the program it
# becomes, and each spends most of its start-up loading and relocating shared
# libraries. With HANDHELD_STATIC_RUNTIME they are linked in instead:
#   use_static_runtime(TARGET)        the C++ runtime (and, in platform/, ncursesw);
#                                     the C library stays shared, because its
#                                     code-page converters are modules that a
#                                     fully static program loads slowly, and a
#                                     program converts on every run
#   use_static_runtime(TARGET WHOLE)  everything: terminal-sim converts only
#                                     for --code-page and --device-id
function(use_static_runtime target)
  if(NOT HANDHELD_STATIC_RUNTIME)
    return()
  endif()
  if("${ARGN}" STREQUAL "WHOLE")
    target_link_options(${target} PRIVATE -static)
  else()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
