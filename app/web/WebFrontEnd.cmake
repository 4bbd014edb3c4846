# The browser build: the page index.html with its scripts (offline.js, one-tab.js, page-life.js), the
# service worker sw.js and the manifest, and the game as index.js, index.wasm and index.data (the
# assets and the font, at the paths the game reads them from). scripts/web adds the icons and writes
# the build's version into sw.js.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
file(GLOB WEB_ANALYTICS_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/analytics/*.cpp)
add_executable(packline_web ${WEB_SOURCES} ${WEB_ANALYTICS_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/app/bot/SceneQueries.cpp)
set_target_properties(packline_web PROPERTIES OUTPUT_NAME index SUFFIX .js)
target_link_libraries(packline_web PRIVATE packline_content)
target_compile_options(packline_web PRIVATE ${PACKLINE_WARNINGS})
set(PACKLINE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(packline_web PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_RUNTIME_METHODS=ccall
  -lidbfs.js
  -lopenal
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${PACKLINE_FONT}@${PACKLINE_FONT}")
# The data file is made at link time: a level file added or changed must link the game again, or
# the page would go on shipping the levels of the last link.
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
set_property(TARGET packline_web APPEND PROPERTY LINK_DEPENDS ${WEB_ASSET_FILES} ${PACKLINE_FONT})
# Copied whenever they change, also when the game itself needs no new link.
foreach(PAGE_FILE index.html offline.js one-tab.js page-life.js sw.js manifest.webmanifest)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${PAGE_FILE} ${CMAKE_CURRENT_BINARY_DIR}/${PAGE_FILE} COPYONLY)
endforeach()
