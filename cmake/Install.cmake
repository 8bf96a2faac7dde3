# What `cmake --install` lays out under the prefix, the way Debian lays out a game:
#   games/zantorix                              the game
#   share/games/zantorix/                       its assets (the build's asset folder;
#                                               the game finds it from games/ by itself)
#   share/applications/zantorix.desktop         the menu entry
#   share/icons/hicolor/256x256/apps/zantorix.png
#   share/metainfo/${ZX_APP_ID}.metainfo.xml    what software centres show
#   share/man/man6/zantorix.6.gz                the manual page, made from --help
#   share/doc/zantorix/copyright, changelog.gz  the licences; what each version changed
#   share/lintian/overrides/zantorix            the package checker's reasoned exceptions
include(GNUInstallDirs)
include(cmake/ReleaseFiles.cmake)

set(ZX_INSTALL_GAMEDIR games CACHE STRING "where the game is installed, under the prefix")
set(ZX_INSTALL_ASSETDIR share/games/zantorix CACHE STRING "where its assets are installed, under the prefix")
# The game looks for the installed assets relative to its own folder, so the
# installed tree works from any prefix and wherever a package is unpacked.
file(RELATIVE_PATH ZX_ASSETS_FROM_GAMEDIR /prefix/${ZX_INSTALL_GAMEDIR} /prefix/${ZX_INSTALL_ASSETDIR})
set_property(SOURCE src/platform/Resources.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  ZX_INSTALLED_ASSETS="${ZX_ASSETS_FROM_GAMEDIR}")

install(TARGETS zantorix RUNTIME DESTINATION ${ZX_INSTALL_GAMEDIR})
# A stripped package keeps no compiler notes either (as Debian's own strip step does).
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZX_INSTALL_GAMEDIR}/zantorix\")
  endif()")
# The trailing slash copies the folder's contents, marker file included.
install(DIRECTORY ${ZX_ASSETS_BUILD}/ DESTINATION ${ZX_INSTALL_ASSETDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zantorix.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZX_ICON_FILE}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${ZX_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${ZX_PACKAGING_BUILD}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zantorix)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zantorix)

# The manual page: help2man turns `zantorix --help` and `--version` into its
# options, so every flag the game has is in it; packaging/zantorix.h2m adds the
# description, the controls, the exit status and the files. Dated by the release.
find_program(ZX_HELP2MAN help2man)
if(NOT ZX_HELP2MAN)
  message(FATAL_ERROR "help2man is missing (the manual page is made with it): run scripts/setup")
endif()
set(ZX_MANPAGE ${ZX_PACKAGING_BUILD}/zantorix.6)
add_custom_command(OUTPUT ${ZX_MANPAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ZX_RELEASE_EPOCH}
    ${ZX_HELP2MAN} --no-info --section 6 --manual Games
      --include ${CMAKE_SOURCE_DIR}/packaging/zantorix.h2m --output ${ZX_MANPAGE} $<TARGET_FILE:zantorix>
  COMMAND gzip -9nf ${ZX_MANPAGE}
  DEPENDS zantorix ${CMAKE_SOURCE_DIR}/packaging/zantorix.h2m
  COMMENT "Writing the manual page from zantorix --help"
  VERBATIM)
add_custom_target(zx_manpage ALL DEPENDS ${ZX_MANPAGE}.gz)
install(FILES ${ZX_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Everything the install rules take from the build: `scripts/package` builds
# this target alone (not the tools, tests and benchmarks) before it packs.
add_custom_target(zx_installed_files DEPENDS zantorix zx_icon zx_manpage)

# The install test runs `cmake --install` on this build: everything installed
# must exist by the time the tests run.
if(TARGET zx_tests)
  add_dependencies(zx_tests zx_installed_files)
  target_compile_definitions(zx_tests PRIVATE
    ZX_TEST_CMAKE="${CMAKE_COMMAND}"
    ZX_TEST_BUILD_DIR="${CMAKE_BINARY_DIR}"
    ZX_TEST_VERSION="${PROJECT_VERSION}"
    ZX_TEST_APP_ID="${ZX_APP_ID}")
endif()

# The Debian package of the desktop game (scripts/package, see the README):
# what `cmake --install` lays out, under /usr, with the libraries it needs found
# by dpkg-shlibdeps, the font it draws its texts with, and libcurl, which the game
# loads only when it first downloads (dpkg-shlibdeps cannot see it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zantorix)
set(CPACK_PACKAGE_VENDOR "Tarnvale")
set(CPACK_PACKAGE_CONTACT "${ZX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait 3D arcade game with an idle economy")
# The text itself, not CPACK_PACKAGE_DESCRIPTION_FILE, which CPack hands on XML-escaped.
file(READ ${CMAKE_SOURCE_DIR}/packaging/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_HOMEPAGE_URL "${ZX_SITE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4")
set(CPACK_STRIP_FILES ON)
include(CPack)
