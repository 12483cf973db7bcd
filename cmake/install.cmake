# `cmake --install` puts the game in one folder the user can write, since score.dat is kept beside
# the program: <prefix>/share/tavelune holds tavelune and pic/. The launcher, the metainfo and the
# icons go to the freedesktop places under <prefix>/share.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
    set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix" FORCE)
endif()
include(GNUInstallDirs)

set(TAVELUNE_APP_ID io.github.tavelune.tavelune)
set(TAVELUNE_GAME_DIR ${CMAKE_INSTALL_DATADIR}/tavelune)

install(TARGETS tavelune RUNTIME DESTINATION ${TAVELUNE_GAME_DIR})
foreach(name 0 1 2 3 4 5 6 7 8 life life2 nolife nolife2)
    install(FILES pic/${name}.bmp DESTINATION ${TAVELUNE_GAME_DIR}/pic)
endforeach()
install(FILES data/icons/tavelune.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
install(FILES data/icons/tavelune.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/${TAVELUNE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The launcher holds absolute paths, so it is written when the prefix is final: at install time.
install(CODE "
    set(TAVELUNE_LAUNCHER_TEMPLATE [[${PROJECT_SOURCE_DIR}/data/${TAVELUNE_APP_ID}.desktop.in]])
    set(TAVELUNE_LAUNCHER [[${PROJECT_BINARY_DIR}/launcher/${TAVELUNE_APP_ID}.desktop]])
    set(TAVELUNE_GAME_DIR [[${TAVELUNE_GAME_DIR}]])
    set(TAVELUNE_APPLICATIONS_DIR [[${CMAKE_INSTALL_DATADIR}/applications]])
")
install(SCRIPT cmake/install_launcher.cmake)
