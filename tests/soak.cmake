# The soak: the autoplay driver plays many headless runs with the build's own
# zantorix (under the sanitizers in ./test) and a script checks the exit
# status, the log and the profile statistics of the report. The runs are
# shared among a few entries with their own seeds so that they can run side
# by side. ctest -L soak runs only these.
# Under the sanitizers on two cores 200 runs took 926 s (two entries of 100, side
# by side), too long beside the rest of ./test; a run grows longer as its hold
# grows, so short sessions side by side play the most runs for the time: four
# sessions of 25 runs. -DZX_SOAK_RUNS=200 -DZX_SOAK_PARTS=8 plays the full soak.
set(ZX_SOAK_RUNS 100 CACHE STRING "runs the soak plays in all")
set(ZX_SOAK_PARTS 4 CACHE STRING "entries the soak's runs are shared among")
math(EXPR zx_soak_last "${ZX_SOAK_PARTS} - 1")
math(EXPR zx_soak_each "(${ZX_SOAK_RUNS} + ${ZX_SOAK_PARTS} - 1) / ${ZX_SOAK_PARTS}")
foreach(part RANGE ${zx_soak_last})
  math(EXPR zx_soak_seed "101 + ${part}")
  add_test(NAME Soak.Autoplay${zx_soak_each}RunsSeed${zx_soak_seed}
    COMMAND ${CMAKE_COMMAND} -DZANTORIX=$<TARGET_FILE:zantorix> -DRUNS=${zx_soak_each}
      -DSEED=${zx_soak_seed} -DWORK=${CMAKE_BINARY_DIR}/soak/seed${zx_soak_seed}
      -P ${CMAKE_SOURCE_DIR}/tests/app/SoakCheck.cmake)
  set_tests_properties(Soak.Autoplay${zx_soak_each}RunsSeed${zx_soak_seed} PROPERTIES
    LABELS soak TIMEOUT 1500)
endforeach()
