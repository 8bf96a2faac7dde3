# Checks of the build itself, run with the other tests.
add_test(NAME Build.TheGameTargetBuildsEveryGeneratedAsset
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}
    -DWORK=${CMAKE_BINARY_DIR}/buildcheck/game-target
    -P ${CMAKE_SOURCE_DIR}/tests/build/GameTargetCheck.cmake)
set_tests_properties(Build.TheGameTargetBuildsEveryGeneratedAsset PROPERTIES TIMEOUT 300)
