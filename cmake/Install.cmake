# What `cmake --install` lays out under the prefix:
#   bin/zantorix
#   share/zantorix/assets/                 (the generated asset folder; the game
#                                           looks there from bin/ by itself)
#   share/applications/zantorix.desktop
#   share/icons/hicolor/256x256/apps/zantorix.png
include(GNUInstallDirs)

install(TARGETS zantorix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The trailing slash copies the folder's contents, marker file included.
install(DIRECTORY ${ZX_ASSETS_BUILD}/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zantorix/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zantorix.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZX_ICON_FILE}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The install test runs `cmake --install` on this build: everything installed
# must exist by the time the tests run.
if(TARGET zx_tests)
  add_dependencies(zx_tests zx_sounds zx_patterns zx_icon)
  target_compile_definitions(zx_tests PRIVATE
    ZX_TEST_CMAKE="${CMAKE_COMMAND}"
    ZX_TEST_BUILD_DIR="${CMAKE_BINARY_DIR}")
endif()

# The Debian package of the desktop game (cpack in the build folder, see the README):
# what `cmake --install` lays out, under /usr, with the libraries it needs found
# by dpkg-shlibdeps, the font it draws its texts with, and libcurl, which the game
# loads only when it first downloads (dpkg-shlibdeps cannot see it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zantorix)
set(CPACK_PACKAGE_VENDOR "Tarnvale")
set(CPACK_PACKAGE_CONTACT "Tarnvale <games@tarnvale.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait 3D arcade game with an idle economy")
set(CPACK_PACKAGE_DESCRIPTION "Launch a flying saucer, steer it over the ground, abduct vehicles, people and props, dodge the police, soldiers and tanks your wanted level brings, and spend each run's money on upgrades between runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4")
set(CPACK_STRIP_FILES ON)
include(CPack)
