# The browser build's libraries, compiled by emscripten from Debian's own
# source packages (scripts/build-web fetches them with apt-get source into
# ZX_WEB_SOURCES): SDL2 with its Emscripten backend and the three Bullet
# libraries the game uses. SDL2 is compiled from its source list with the
# configuration header SDL ships for Emscripten, so no configure checks run
# (SDL's own CMake spends minutes on them under emscripten); Bullet from its
# one-file-per-library sources. Glm, stb and CLI11 are header-only and come from
# the machine's Debian packages through a folder of links, so the host's other
# headers never mix with emscripten's.

set(ZX_WEB_SOURCES "" CACHE PATH "folder with the unpacked libsdl2/ and bullet/ sources")
if(NOT IS_DIRECTORY "${ZX_WEB_SOURCES}/libsdl2/src" OR NOT IS_DIRECTORY "${ZX_WEB_SOURCES}/bullet/src")
  message(FATAL_ERROR "ZX_WEB_SOURCES must hold libsdl2/ and bullet/ (scripts/build-web fetches them)")
endif()

# --- SDL2 -------------------------------------------------------------------
set(sdl ${ZX_WEB_SOURCES}/libsdl2/src)
set(ZX_SDL_DIRS
  . atomic audio audio/emscripten audio/dummy audio/disk cpuinfo dynapi events file
  filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual
  libm loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten
  render render/software render/opengles2 sensor sensor/dummy stdlib thread thread/generic
  timer timer/unix video video/emscripten video/dummy video/yuv2rgb)
set(ZX_SDL_SOURCES)
foreach(dir ${ZX_SDL_DIRS})
  file(GLOB dir_sources ${sdl}/${dir}/*.c)
  list(APPEND ZX_SDL_SOURCES ${dir_sources})
endforeach()
add_library(zx_sdl2 STATIC ${ZX_SDL_SOURCES})
target_include_directories(zx_sdl2 SYSTEM PUBLIC ${ZX_WEB_SOURCES}/libsdl2/include)
target_include_directories(zx_sdl2 PRIVATE ${sdl})
# Third-party code: its warnings are not ours to read.
target_compile_options(zx_sdl2 PRIVATE -w)
add_library(SDL2::SDL2 ALIAS zx_sdl2)

# --- Bullet -----------------------------------------------------------------
set(bullet ${ZX_WEB_SOURCES}/bullet/src)
add_library(zx_bullet_web STATIC
  ${bullet}/btLinearMathAll.cpp ${bullet}/btBulletCollisionAll.cpp ${bullet}/btBulletDynamicsAll.cpp)
target_include_directories(zx_bullet_web SYSTEM PUBLIC ${bullet})
target_compile_options(zx_bullet_web PRIVATE -w -fexceptions)
add_library(zx_bullet INTERFACE)
target_link_libraries(zx_bullet INTERFACE zx_bullet_web)

# --- header-only libraries from the machine's packages ----------------------
set(ZX_WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${ZX_WEB_HOST_INCLUDE})
foreach(pair "glm;/usr/include/glm" "stb;/usr/include/stb" "CLI;/usr/include/CLI")
  list(GET pair 0 name)
  list(GET pair 1 target)
  if(NOT IS_DIRECTORY ${target})
    message(FATAL_ERROR "${target} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK ${target} ${ZX_WEB_HOST_INCLUDE}/${name} SYMBOLIC)
endforeach()
add_library(zx_host_headers INTERFACE)
target_include_directories(zx_host_headers SYSTEM INTERFACE ${ZX_WEB_HOST_INCLUDE})
add_library(glm::glm ALIAS zx_host_headers)
add_library(CLI11::CLI11 ALIAS zx_host_headers)
set(ZX_STB_INCLUDE ${ZX_WEB_HOST_INCLUDE}/stb)
