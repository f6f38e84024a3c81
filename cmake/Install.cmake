# What `cmake --install` lays out: the two programs in bin, the content in share/marrowtide, and a menu entry with its
# icon. The game finds its content from where its program is, so the installed tree runs wherever it is put.
include(GNUInstallDirs)

set(ASSETS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/marrowtide)
file(RELATIVE_PATH ASSETS_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/marrowtide)
set(ICON_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${ASSETS_INSTALL_DIR})
# The list of what the lines above install, which the installed game checks its content against.
set(CONTENT_LIST ${PROJECT_BINARY_DIR}/content.list)
file(GLOB_RECURSE CONTENT_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
# A file that is removed, or renamed with its old time, leaves every file that is still there older than the list: the
# names go into the command, so that the list is written again whenever they change.
string(SHA256 CONTENT_NAMES "${CONTENT_FILES}")
add_custom_command(OUTPUT ${CONTENT_LIST}
    COMMAND ${CMAKE_COMMAND} -DCONTENT=${PROJECT_SOURCE_DIR}/assets -DLIST=${CONTENT_LIST} -DNAMES=${CONTENT_NAMES}
        -P ${PROJECT_SOURCE_DIR}/cmake/ContentList.cmake
    DEPENDS ${CONTENT_FILES} ${PROJECT_SOURCE_DIR}/cmake/ContentList.cmake
    COMMENT "Listing the content")
add_custom_target(content-list ALL DEPENDS ${CONTENT_LIST})
install(FILES ${CONTENT_LIST} DESTINATION ${ASSETS_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/Icon.svg DESTINATION ${ICON_INSTALL_DIR} RENAME marrowtide.svg)
install(CODE "
    set(MARROWTIDE_PROGRAM [[${CMAKE_INSTALL_BINDIR}/marrowtide]])
    set(MARROWTIDE_ICON [[${ICON_INSTALL_DIR}/marrowtide.svg]])
    set(MARROWTIDE_APPLICATIONS [[${CMAKE_INSTALL_DATADIR}/applications]])
    set(MARROWTIDE_ENTRY [[${PROJECT_SOURCE_DIR}/dist/marrowtide.desktop.in]])
    set(MARROWTIDE_ENTRY_MADE [[${PROJECT_BINARY_DIR}/marrowtide.desktop]])")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake)
