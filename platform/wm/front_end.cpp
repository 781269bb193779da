#include "wm/front_end.h"

#include <cstdio>

#include "kernel/kernel.h"

namespace ce {

void FrontEnd::Wait(uint32_t ms) { Kernel::Get().clock.Pass(ms); }

void FrontEnd::Diagnostic(const std::string& line) { std::fprintf(stderr, "terminal: %s\n", line.c_str()); }

}  // namespace ce
