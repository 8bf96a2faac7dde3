# Bullet, compiled from Debian's source package (scripts/fetch-sources unpacks it
# into build/sources/bullet) in the same way for the desktop and the browser:
# the same three files, the same definitions, no contracted multiply-adds, and
# its sin, cos, atan2, exp and pow taken from the game's shared math
# (BulletMath.h, read before every Bullet file) instead of each platform's math
# library. So both builds step the same physics to the bit.
#
# Bullet is optimised in every build type and never instrumented by the
# sanitizers: it is not our code, and the Debug build's physics stays fast.

function(zx_add_bullet source_dir)
  set(bullet ${source_dir}/src)
  if(NOT EXISTS ${bullet}/btBulletDynamicsAll.cpp)
    message(FATAL_ERROR "Bullet's source is missing at ${source_dir}: run scripts/fetch-sources bullet "
      "(./play and ./test do), or give its unpacked folder with -DZX_BULLET_SOURCE=DIR")
  endif()
  add_library(zx_bullet_lib STATIC
    ${bullet}/btLinearMathAll.cpp ${bullet}/btBulletCollisionAll.cpp ${bullet}/btBulletDynamicsAll.cpp)
  target_include_directories(zx_bullet_lib SYSTEM PUBLIC ${bullet})
  target_compile_options(zx_bullet_lib PRIVATE -w -O2 -ffp-contract=off
    -include ${CMAKE_SOURCE_DIR}/cmake/BulletMath.h)
  if(ZX_SANITIZE OR ZX_FUZZ)
    target_compile_options(zx_bullet_lib PRIVATE -fno-sanitize=all)
  endif()
  target_link_libraries(zx_bullet_lib PRIVATE zx_math)
  add_library(zx_bullet INTERFACE)
  target_link_libraries(zx_bullet INTERFACE zx_bullet_lib)
endfunction()
