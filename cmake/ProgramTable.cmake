# terminal-sim's table of the programs, written from their declarations
# (add_terminal_program): each one's name, what it is, and whether only the
# tests have it. Call once, after every program is declared.
function(add_program_table target)
  get_property(names GLOBAL PROPERTY TERMINAL_PROGRAMS)
  set(rows "")
  foreach(name IN LISTS names)
    get_target_property(about ${name} TERMINAL_ABOUT)
    get_target_property(testOnly ${name} TERMINAL_TEST_ONLY)
    string(REPLACE "\\" "\\\\" about "${about}")
    string(REPLACE "\"" "\\\"" about "${about}")
    if(testOnly)
      set(testOnly true)
    else()
      set(testOnly false)
    endif()
    string(APPEND rows "        {\"${name}\", \"${about}\", ${testOnly}},\n")
  endforeach()
  set(file ${CMAKE_BINARY_DIR}/generated/program_table.cpp)
  file(GENERATE OUTPUT ${file} CONTENT
"// Written by cmake/ProgramTable.cmake from the programs' declarations.
#include \"programs.h\"

namespace terminal {

const std::vector<ProgramSpec>& TerminalPrograms() {
    static const std::vector<ProgramSpec> programs = {
${rows}    };
    return programs;
}

}  // namespace terminal
")
  target_sources(${target} PRIVATE ${file})
endfunction()
