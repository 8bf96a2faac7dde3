# The browser build's site: the game as zantorix.js + zantorix.wasm + zantorix.data,
# our own page (web/), the web manifest with icons painted by the desktop build's
# icon tool, and the service worker. Laid out in ZX_WEB_SITE, ready for any
# static host.
#
# The assets come from the desktop build that scripts/build-web makes first
# (ZX_HOST_ASSETS): the patterns as they are, the sounds and music as Ogg Vorbis
# (WAV hardly compresses, and the whole first visit should stay near 2 MB), and
# the font, which a page cannot take from the system.

set(ZX_HOST_ASSETS "" CACHE PATH "the desktop build's generated asset folder")
set(ZX_HOST_ICONGEN "" CACHE FILEPATH "the desktop build's icon tool (zx_icongen)")
set(ZX_HOST_GAME "" CACHE FILEPATH "the desktop build's game, which takes the manifest's screenshots")
set(ZX_WEB_SITE ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "where the site is laid out")
set(ZX_WEB_NEWSFEED_URL "" CACHE STRING "base address of the newsfeed the page downloads from (empty: none)")
set(ZX_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "the font the page ships")
if(NOT EXISTS ${ZX_HOST_ASSETS}/${CMAKE_PROJECT_NAME}-assets.txt AND NOT EXISTS ${ZX_HOST_ASSETS}/zantorix-assets.txt)
  message(FATAL_ERROR "ZX_HOST_ASSETS must be a desktop build's assets folder (scripts/build-web sets it)")
endif()
find_program(ZX_OGGENC oggenc REQUIRED)

# --- the assets, converted for the browser ------------------------------------
set(ZX_WEB_ASSET_FILES ${ZX_ASSETS_BUILD}/zantorix-assets.txt)
add_custom_command(OUTPUT ${ZX_ASSETS_BUILD}/Data/PatternDefs.bytes
  COMMAND ${CMAKE_COMMAND} -E copy ${ZX_HOST_ASSETS}/Data/PatternDefs.bytes ${ZX_ASSETS_BUILD}/Data/PatternDefs.bytes
  DEPENDS ${ZX_HOST_ASSETS}/Data/PatternDefs.bytes VERBATIM)
list(APPEND ZX_WEB_ASSET_FILES ${ZX_ASSETS_BUILD}/Data/PatternDefs.bytes)
add_custom_command(OUTPUT ${ZX_ASSETS_BUILD}/Fonts/DejaVuSans-Bold.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${ZX_WEB_FONT} ${ZX_ASSETS_BUILD}/Fonts/DejaVuSans-Bold.ttf
  DEPENDS ${ZX_WEB_FONT} VERBATIM)
list(APPEND ZX_WEB_ASSET_FILES ${ZX_ASSETS_BUILD}/Fonts/DejaVuSans-Bold.ttf)
# Effects at quality 3, the music a little higher: both well above what a phone speaker tells apart.
foreach(folder_quality "Sounds;3" "Musics;4")
  list(GET folder_quality 0 folder)
  list(GET folder_quality 1 quality)
  file(GLOB wavs CONFIGURE_DEPENDS ${ZX_HOST_ASSETS}/${folder}/*.wav)
  if(NOT wavs)
    message(FATAL_ERROR "${ZX_HOST_ASSETS}/${folder} holds no WAV files: build the desktop assets first")
  endif()
  file(MAKE_DIRECTORY ${ZX_ASSETS_BUILD}/${folder})
  foreach(wav ${wavs})
    get_filename_component(stem ${wav} NAME_WE)
    set(ogg ${ZX_ASSETS_BUILD}/${folder}/${stem}.ogg)
    add_custom_command(OUTPUT ${ogg}
      COMMAND ${ZX_OGGENC} --quiet --quality ${quality} --output ${ogg} ${wav}
      DEPENDS ${wav} VERBATIM)
    list(APPEND ZX_WEB_ASSET_FILES ${ogg})
  endforeach()
endforeach()
add_custom_target(zx_web_assets DEPENDS ${ZX_WEB_ASSET_FILES})

# --- the game ---------------------------------------------------------------
add_dependencies(zantorix zx_web_assets)
set(ZX_WEB_PRE_JS ${CMAKE_SOURCE_DIR}/web/zantorix-pre.js)
target_link_options(zantorix PRIVATE
  # WebGL 2 as it is: the renderer draws from buffers only, so none of emscripten's
  # emulation of client-side arrays (FULL_ES3) is needed, nor its bookkeeping on every call.
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # The page's WebGL 2 check makes the context the game draws with (one costly
  # context creation, not two), and the renderer needs no extension: none is enabled.
  -sGL_PREINITIALIZED_CONTEXT -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -lopenal -lidbfs.js -sFETCH
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','UTF8ToString']"
  "-sEXPORTED_FUNCTIONS=['_main','_zx_web_page_hidden','_zx_web_page_shown','_zx_web_safe_area','_zx_web_back','_zx_web_layout']"
  --pre-js ${ZX_WEB_PRE_JS}
  --preload-file ${ZX_ASSETS_BUILD}@/assets)
set_property(TARGET zantorix APPEND PROPERTY LINK_DEPENDS ${ZX_WEB_PRE_JS} ${ZX_WEB_ASSET_FILES})

# --- icons, the page, the manifest, the service worker ----------------------
set(ZX_WEB_ICONS)
foreach(size 192 512)
  set(icon ${CMAKE_BINARY_DIR}/icons/icon-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${ZX_HOST_ICONGEN} ${icon} ${size}
    DEPENDS ${ZX_HOST_ICONGEN} VERBATIM)
  list(APPEND ZX_WEB_ICONS ${icon})
endforeach()
# The icon a phone's launcher cuts to its own shape.
set(icon ${CMAKE_BINARY_DIR}/icons/icon-maskable-512.png)
add_custom_command(OUTPUT ${icon}
  COMMAND ${ZX_HOST_ICONGEN} ${icon} 512 --maskable
  DEPENDS ${ZX_HOST_ICONGEN} VERBATIM)
list(APPEND ZX_WEB_ICONS ${icon})
# The install prompt's screenshots, a phone's shape (768 x 1662, 19.5:9), taken by the
# game itself: a seeded autoplay session, offscreen, at the launch screen and in flight.
if(NOT EXISTS ${ZX_HOST_GAME})
  message(FATAL_ERROR "ZX_HOST_GAME must be the desktop build's game (scripts/build-web sets it)")
endif()
set(ZX_WEB_SHOTS ${CMAKE_BINARY_DIR}/icons/screen-launch.png ${CMAKE_BINARY_DIR}/icons/screen-flight.png)
add_custom_command(OUTPUT ${ZX_WEB_SHOTS}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/screenshot-saves
  COMMAND ${CMAKE_COMMAND} -E env ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
    ${ZX_HOST_GAME} --offscreen --autoplay --seed 1 --screen-height 1662 --frames 901
      --save-dir ${CMAKE_BINARY_DIR}/screenshot-saves --assets ${ZX_HOST_ASSETS}
      --screenshot 200:${CMAKE_BINARY_DIR}/icons/screen-launch.png
      --screenshot 900:${CMAKE_BINARY_DIR}/icons/screen-flight.png
  DEPENDS ${ZX_HOST_GAME}
  COMMENT "Taking the manifest's screenshots with the desktop game"
  VERBATIM)
list(APPEND ZX_WEB_ICONS ${ZX_WEB_SHOTS})
file(GLOB ZX_WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
list(REMOVE_ITEM ZX_WEB_PAGE_FILES ${ZX_WEB_PRE_JS})
add_custom_target(zx_site ALL
  COMMAND ${CMAKE_COMMAND}
    -DGAME_DIR=$<TARGET_FILE_DIR:zantorix>
    -DPAGE_DIR=${CMAKE_SOURCE_DIR}/web
    -DICON_DIR=${CMAKE_BINARY_DIR}/icons
    -DSITE=${ZX_WEB_SITE}
    -DNEWSFEED_URL=${ZX_WEB_NEWSFEED_URL}
    -DVERSION=${PROJECT_VERSION}
    -P ${CMAKE_SOURCE_DIR}/cmake/WebAssemble.cmake
  DEPENDS zantorix ${ZX_WEB_ICONS} ${ZX_WEB_PAGE_FILES} ${CMAKE_SOURCE_DIR}/cmake/WebAssemble.cmake
  COMMENT "Laying out the site in ${ZX_WEB_SITE}"
  VERBATIM)
