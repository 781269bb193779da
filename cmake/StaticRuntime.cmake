# A scripted run starts two processes, terminal-sim and then the program it
# becomes; what each loads and relocates before main is most of its start-up.
# With HANDHELD_STATIC_RUNTIME they are linked whole (-static: the C library,
# the C++ runtime and ncursesw in the executable; the code pages' tables are
# in it anyway), so that a run loads nothing; wine-bridge, which only --wine
# runs, keeps the C library and libpng shared and links the C++ runtime in.
#   use_static_runtime(TARGET [WHOLE])
function(use_static_runtime target)
  if(NOT HANDHELD_STATIC_RUNTIME)
    return()
  endif()
  if("WHOLE" IN_LIST ARGN)
    target_link_options(${target} PRIVATE -static)
  else()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
