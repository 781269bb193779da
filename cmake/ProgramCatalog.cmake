# terminal-sim's catalog of the programs' compiled resources: each program's
# .res linked in under a symbol of its own, and a table of them, so that
# --version and --controls read them without starting a program. Call once,
# after every add_terminal_program.
function(add_program_catalog target)
  get_property(names GLOBAL PROPERTY TERMINAL_PROGRAMS)
  get_property(files GLOBAL PROPERTY TERMINAL_PROGRAM_RES)
  set(gen ${CMAKE_BINARY_DIR}/generated)
  set(asm "/* The programs' compiled resources, for terminal-sim. */\n    .section .rodata\n")
  set(decls "")
  set(rows "")
  foreach(name file IN ZIP_LISTS names files)
    string(APPEND asm "    .balign 16\n    .globl terminal_sim_res_${name}\nterminal_sim_res_${name}:\n    .incbin \"${file}\"\n"
                      "    .globl terminal_sim_res_${name}_end\nterminal_sim_res_${name}_end:\n")
    string(APPEND decls "extern \"C\" const uint8_t terminal_sim_res_${name}[], terminal_sim_res_${name}_end[];\n")
    string(APPEND rows "        {\"${name}\", terminal_sim_res_${name}, terminal_sim_res_${name}_end},\n")
    add_dependencies(${target} ${name}_res)
  endforeach()
  string(APPEND asm "    .section .note.GNU-stack,\"\",@progbits\n")
  file(GENERATE OUTPUT ${gen}/program_catalog.S CONTENT "${asm}")
  file(GENERATE OUTPUT ${gen}/program_catalog_table.cpp CONTENT
"#include \"sim/program_catalog.h\"\n\n${decls}\nnamespace terminal {\n\nconst std::vector<ProgramResources>& ProgramCatalog() {\n    static const std::vector<ProgramResources> all = {\n${rows}    };\n    return all;\n}\n\n}  // namespace terminal\n")
  set_source_files_properties(${gen}/program_catalog.S PROPERTIES OBJECT_DEPENDS "${files}")
  target_sources(${target} PRIVATE ${gen}/program_catalog.S ${gen}/program_catalog_table.cpp)
endfunction()
