// The link to the terminal that serves this process from Linux: the standard
// input and output that Wine hands over from the Linux side, one request
// line out and one reply line back.
#pragma once
#include <string>

namespace ce::win32 {

// The reply to one request line. A terminal that is gone ends the process:
// nothing the program does can be answered any more.
std::string Ask(const std::string& request);

}  // namespace ce::win32
