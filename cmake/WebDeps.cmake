# The browser build's libraries, compiled by emscripten from Debian's own
# source packages (scripts/fetch-sources unpacks them into ZX_WEB_SOURCES):
# SDL2 with its Emscripten backend, the three Bullet libraries the game uses
# (compiled as the desktop build does, cmake/Bullet.cmake) and libjpeg-turbo. SDL2 is compiled from its source list with the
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

# --- Bullet: as the desktop build compiles it (cmake/Bullet.cmake) -------------
zx_add_bullet(${ZX_WEB_SOURCES}/bullet)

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

# --- libjpeg-turbo (the newsfeed picture's decoder) --------------------------
# Its configuration headers filled in here as its own CMake would for a plain
# 8-bit build without SIMD (WebAssembly has none it knows), with the memory source.
set(jpeg ${ZX_WEB_SOURCES}/libjpeg-turbo)
if(NOT EXISTS ${jpeg}/jconfig.h.in)
  message(FATAL_ERROR "ZX_WEB_SOURCES must hold libjpeg-turbo/ (scripts/build-web fetches it)")
endif()
set(ZX_JPEG_CONFIG ${CMAKE_BINARY_DIR}/jpeg-config)
block()
  set(VERSION 2.1.5)
  set(COPYRIGHT_YEAR "1991-2023")
  set(LIBJPEG_TURBO_VERSION_NUMBER 2001005)
  set(JPEG_LIB_VERSION 62)
  set(BITS_IN_JSAMPLE 8)
  set(C_ARITH_CODING_SUPPORTED 1)
  set(D_ARITH_CODING_SUPPORTED 1)
  set(MEM_SRCDST_SUPPORTED 1)
  set(BUILD "zantorix")
  set(INLINE "__inline__ __attribute__((always_inline))")
  set(THREAD_LOCAL "")
  set(CMAKE_PROJECT_NAME "libjpeg-turbo")
  set(SIZE_T 4)
  set(HAVE_BUILTIN_CTZL 1)
  configure_file(${jpeg}/jconfig.h.in ${ZX_JPEG_CONFIG}/jconfig.h)
  configure_file(${jpeg}/jconfigint.h.in ${ZX_JPEG_CONFIG}/jconfigint.h)
  configure_file(${jpeg}/jversion.h.in ${ZX_JPEG_CONFIG}/jversion.h)
endblock()
set(ZX_JPEG_SOURCES)
foreach(name jcapimin jcapistd jccoefct jccolor jcdctmgr jchuff jcicc jcinit jcmainct jcmarker
             jcmaster jcomapi jcparam jcphuff jcprepct jcsample jctrans jdapimin jdapistd jdatadst
             jdatasrc jdcoefct jdcolor jddctmgr jdhuff jdicc jdinput jdmainct jdmarker jdmaster
             jdmerge jdphuff jdpostct jdsample jdtrans jerror jfdctflt jfdctfst jfdctint jidctflt
             jidctfst jidctint jidctred jquant1 jquant2 jutils jmemmgr jmemnobs jaricom jcarith
             jdarith jsimd_none)
  list(APPEND ZX_JPEG_SOURCES ${jpeg}/${name}.c)
endforeach()
add_library(zx_jpeg STATIC ${ZX_JPEG_SOURCES})
target_include_directories(zx_jpeg SYSTEM PUBLIC ${ZX_JPEG_CONFIG} ${jpeg})
target_compile_options(zx_jpeg PRIVATE -w)
add_library(JPEG::JPEG ALIAS zx_jpeg)
