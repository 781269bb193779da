# What `cmake --install` puts where, and the .deb that cpack makes of it:
# terminal-sim in bin/, the programs and the WebDriver server in
# libexec/terminal-sim/ (terminal-sim finds them relative to itself), the example scripts, the man page and the
# bash completion. The tests' own programs are never installed.
include(GNUInstallDirs)
get_terminal_programs(programs INSTALLED)
install(TARGETS terminal-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${programs} terminal-sim-serve RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/terminal-sim)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/terminal-sim/examples)
# Both written by terminal-sim-docs from the option table (terminal/CMakeLists.txt).
install(FILES ${CMAKE_BINARY_DIR}/generated/terminal-sim.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/generated/terminal-sim.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME terminal-sim)

set(CPACK_PACKAGE_NAME terminal-sim)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Simulated handheld terminal running its device-ID and radio service tools")
set(CPACK_PACKAGE_CONTACT "Handheld service tools <handheld-tools@example.invalid>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The package is for the CPU the build is for, which in a cross build is not
# the one dpkg runs on (cmake/ArmToolchain.cmake).
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE STREQUAL "arm-linux-gnueabihf")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)
endif()
# The shared libraries the executables need, as dpkg-shlibdeps finds them;
# ncurses linked in statically still reads the terminfo database, and the
# painter (--screenshot) the font files of the terminal's font table.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ncurses-base, fonts-wqy-microhei, fonts-liberation")
include(CPack)
