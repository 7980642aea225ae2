# Run by `cmake --install` (cmake/OrviaInstall.cmake): writes the program's desktop file for
# the prefix it installs into, and installs it. Given ORVIA_DESKTOP_TEMPLATE,
# ORVIA_DESKTOP_OUTPUT, ORVIA_DESKTOP_ID, ORVIA_WINDOW_CLASS, ORVIA_INSTALL_BINDIR and
# ORVIA_INSTALL_APPLICATIONS_DIR, and ORVIA_LANG_DIR, the app's translation tables, which give
# the Name and Comment in the app's languages.
#
# Exec names the program by its file name when it is installed in a folder of every PATH, else
# by its full path. A path that holds a character the desktop entry format reserves is quoted
# as the format says; launchers that split Exec on blanks (xdg-open without a desktop
# environment) cannot start such a path in any writing, so prefer a plain one.
if(IS_ABSOLUTE "${ORVIA_INSTALL_BINDIR}")
    set(bin "${ORVIA_INSTALL_BINDIR}")
else()
    set(bin "${CMAKE_INSTALL_PREFIX}/${ORVIA_INSTALL_BINDIR}")
endif()
cmake_path(NORMAL_PATH bin)
string(REGEX REPLACE "/$" "" bin "${bin}")
set(program "${bin}/orvia_one")
if(bin MATCHES "^(/usr|/usr/local)?/bin$")
    set(ORVIA_DESKTOP_EXEC orvia_one)
elseif(program MATCHES "^[A-Za-z0-9/._+,:@=-]+$")
    set(ORVIA_DESKTOP_EXEC "${program}")
else()
    # Inside the quotes ", `, $ and \ take a backslash; then the value's own escapes double
    # every backslash, and a field code's % is doubled.
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${program}")
    string(REPLACE "\\" "\\\\" quoted "${quoted}")
    string(REPLACE "%" "%%" quoted "${quoted}")
    set(ORVIA_DESKTOP_EXEC "\"${quoted}\"")
endif()
set(applications "${ORVIA_INSTALL_APPLICATIONS_DIR}")
if(NOT IS_ABSOLUTE "${applications}")
    set(applications "${CMAKE_INSTALL_PREFIX}/${applications}")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/orvia_desktop_translations.cmake")
orvia_desktop_entry_translations("${ORVIA_LANG_DIR}" desktop_entry_name Name names)
orvia_desktop_entry_translations("${ORVIA_LANG_DIR}" desktop_entry_comment Comment comments)
set(ORVIA_DESKTOP_TRANSLATIONS "${names}\n${comments}")
configure_file("${ORVIA_DESKTOP_TEMPLATE}" "${ORVIA_DESKTOP_OUTPUT}" @ONLY)
file(INSTALL DESTINATION "${applications}"
    TYPE FILE FILES "${ORVIA_DESKTOP_OUTPUT}")
