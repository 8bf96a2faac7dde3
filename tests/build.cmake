# Checks of the build itself, run with the other tests.
add_test(NAME Build.TheGameTargetBuildsEveryGeneratedAsset
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}
    -DWORK=${CMAKE_BINARY_DIR}/buildcheck/game-target
    -P ${CMAKE_SOURCE_DIR}/tests/build/GameTargetCheck.cmake)
set_tests_properties(Build.TheGameTargetBuildsEveryGeneratedAsset PROPERTIES TIMEOUT 300)

# The layer rule: a file of src/ includes headers of its own layer and lower
# ones only (the table is in the script). The second test checks the checker.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME Build.EveryIncludeKeepsToItsLayer
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/build/LayerCheck.py ${CMAKE_SOURCE_DIR}/src)
add_test(NAME Build.TheLayerCheckNamesAnUpwardInclude
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/build/LayerCheck.py --self-test)

# The shared arithmetic: nothing of src/ takes transcendental functions or random
# draws from what differs between the desktop's and the browser's libraries.
add_test(NAME Build.TheGameTakesItsMathFromOneImplementation
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/build/MathCheck.py ${CMAKE_SOURCE_DIR}/src)
add_test(NAME Build.TheMathCheckNamesALibraryCall
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/build/MathCheck.py --self-test)
