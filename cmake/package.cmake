# The Debian package of the system layout: `cpack` in the build folder writes
# tavelune_<version>-<revision>_<arch>.deb (scripts/package.sh configures and runs it).
set(TAVELUNE_DEBIAN_REVISION 1)

# Debian's copyright file and its changelog, compressed at most and without a time stamp.
set(changelog ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/data/debian/changelog > ${changelog}
    DEPENDS data/debian/changelog)
add_custom_target(debian_changelog ALL DEPENDS ${changelog})
install(FILES data/debian/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavelune)
install(FILES data/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME tavelune)

# Stripped as Debian strips programs: the symbols and the compiler's notes go.
set(program "${CMAKE_INSTALL_PREFIX}/${TAVELUNE_PROGRAM_DIR}/tavelune")
install(CODE "execute_process(COMMAND [[${CMAKE_STRIP}]] --strip-unneeded --remove-section=.comment
    --remove-section=.note \"\$ENV{DESTDIR}${program}\" COMMAND_ERROR_IS_FATAL ANY)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavelune)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_CONTACT "The Tavelune developers <tavelune@users.noreply.github.com>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TAVELUNE_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the program itself (dpkg-shlibdeps); every text needs a Japanese font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipaexfont-gothic | fonts-japanese-gothic")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pair-matching memory game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Sixteen cards lie face down on a four by four board and hold eight pairs
of pictures. Turn two cards at a time: a pair stays face up and scores,
a mismatch turns back after a second and costs one of the seven lives of
the stage. A cleared board is worth a bonus for every life left, and the
five best results are kept in a high-score table.
.
The game is played with the mouse; its texts are Japanese.")
include(CPack)
