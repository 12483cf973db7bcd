# Runs at install time: writes the launcher with the absolute paths of the installed program and
# its folder, then installs it with file(INSTALL) so that install_manifest.txt lists it too.
cmake_path(ABSOLUTE_PATH TAVELUNE_GAME_DIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
    OUTPUT_VARIABLE game_dir)
cmake_path(ABSOLUTE_PATH TAVELUNE_APPLICATIONS_DIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
    OUTPUT_VARIABLE applications_dir)

# Desktop-entry escaping: a string value doubles its backslashes; Exec quotes the program, escapes
# " ` $ and \ inside the quotes, and writes a literal % as %%.
string(REPLACE "\\" "\\\\" TAVELUNE_PATH "${game_dir}")
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${game_dir}/tavelune")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
set(TAVELUNE_EXEC "\"${exec}\"")

configure_file("${TAVELUNE_LAUNCHER_TEMPLATE}" "${TAVELUNE_LAUNCHER}" @ONLY)
file(INSTALL DESTINATION "${applications_dir}" TYPE FILE FILES "${TAVELUNE_LAUNCHER}")
