# The release files (the Debian changelog, the metainfo) made from CHANGELOG.md.
add_test(NAME Release.TheChangelogMakesTheReleaseFilesOrStopsTheBuild
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}
    -DWORK=${CMAKE_BINARY_DIR}/buildcheck/release-files
    -P ${CMAKE_SOURCE_DIR}/tests/package/ReleaseFilesCheck.cmake)
