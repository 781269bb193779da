/*
 * Gives FrontEnd's defaults: waits pass on the kernel's clock, and diagnostics go to stderr.
 */
#include "wm/front_end.h"

#include "kernel/kernel.h"

namespace ce {

void FrontEnd::Wait(uint32_t ms) { Kernel::Get().clock.Pass(ms); }

void FrontEnd::Diagnostic(const std::string& line) { WriteDiagnostic(stderr, line); }

}  // namespace ce
