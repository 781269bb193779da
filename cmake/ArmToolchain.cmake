# The terminal's own CPU: 32-bit ARM, hard float (Debian's arm-linux-gnueabihf
# cross compiler, the armhf libraries installed beside the host's through
# multiarch). Its executables run here under qemu-user: the tests and the
# build's own steps that run a target executable (gtest's test lists, the man
# page) go through CMAKE_CROSSCOMPILING_EMULATOR, and terminal-sim starts the
# programs through TERMINAL_SIM_EMULATOR. The generators that need the host's
# ICU and FreeType are built natively (tools/CMakeLists.txt).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_ASM_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
# GCC notes each function whose arguments' passing changed in GCC 7.1 (for
# aggregates of 64-bit members); everything linked here is built by this one
# compiler, so the change cannot meet code of the old convention.
set(CMAKE_C_FLAGS_INIT -Wno-psabi)
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
find_program(QEMU_ARM qemu-arm-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_ARM})
# The libraries and headers are the armhf ones under /usr (multiarch): only
# programs are the host's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
