# bench/figures, the command behind every table of bench/README.md: one short
# round of everything with the build's own zantorix, and --update on a copy of
# the README (tests/bench/figurescheck.py).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME Bench.TheFiguresCommandPrintsEveryTableItWrites
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/bench/figurescheck.py
      --figures ${CMAKE_SOURCE_DIR}/bench/figures --game $<TARGET_FILE:zantorix>
      --readme ${CMAKE_SOURCE_DIR}/bench/README.md)
  set_tests_properties(Bench.TheFiguresCommandPrintsEveryTableItWrites PROPERTIES TIMEOUT 900)
endif()
