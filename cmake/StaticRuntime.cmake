# A scripted run starts two processes, terminal-sim and then the program it
# becomes, and each spends most of its start-up loading and relocating shared
# libraries. With HANDHELD_STATIC_RUNTIME the C++ runtime (and, in platform/,
# ncursesw) are linked in instead. The C library and ICU stay shared: ICU's
# archive carries all of its data (30 MB) into every program that links it.
#   use_static_runtime(TARGET)
function(use_static_runtime target)
  if(NOT HANDHELD_STATIC_RUNTIME)
    return()
  endif()
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
endfunction()
