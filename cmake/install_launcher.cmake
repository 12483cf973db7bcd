# Runs at install time: writes the command that starts the game and the launcher with the absolute
# paths of this prefix, then installs them with file(INSTALL) so that install_manifest.txt lists
# them too. In the per-user layout it also makes an empty score.dat when there is none.
foreach(dir PROGRAM PICTURE COMMAND APPLICATIONS)
    cmake_path(ABSOLUTE_PATH TAVELUNE_${dir}_DIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
        OUTPUT_VARIABLE ${dir})
endforeach()

# The command is a shell script: its paths are single-quoted, a quote inside written as '\''.
string(REPLACE "'" "'\\''" TAVELUNE_PICTURE_FOLDER "${PICTURE}")
string(REPLACE "'" "'\\''" TAVELUNE_PROGRAM "${PROGRAM}/tavelune")
configure_file("${TAVELUNE_SOURCE_DIR}/data/tavelune.sh.in" "${TAVELUNE_OUTPUT_DIR}/tavelune" @ONLY)
file(INSTALL DESTINATION "${COMMAND}" TYPE PROGRAM FILES "${TAVELUNE_OUTPUT_DIR}/tavelune")

# Desktop-entry escaping: Exec quotes the command, escapes " ` $ and \ inside the quotes, and
# writes a literal % as %%; then, as in every string value, each backslash is doubled.
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${COMMAND}/tavelune")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
set(TAVELUNE_EXEC "\"${exec}\"")
configure_file("${TAVELUNE_SOURCE_DIR}/data/${TAVELUNE_APP_ID}.desktop.in"
    "${TAVELUNE_OUTPUT_DIR}/${TAVELUNE_APP_ID}.desktop" @ONLY)
file(INSTALL DESTINATION "${APPLICATIONS}" TYPE FILE
    FILES "${TAVELUNE_OUTPUT_DIR}/${TAVELUNE_APP_ID}.desktop")

if(NOT TAVELUNE_SYSTEM_LAYOUT AND NOT EXISTS "$ENV{DESTDIR}${PROGRAM}/score.dat")
    message(STATUS "Creating: $ENV{DESTDIR}${PROGRAM}/score.dat (an empty high-score table)")
    file(WRITE "$ENV{DESTDIR}${PROGRAM}/score.dat" "")
endif()
