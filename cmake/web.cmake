# The browser build (Debian's emscripten): the engine, the game and the GL renderer compiled to
# WebAssembly, with the web frontend, the content packed into emberpath.data and the page around
# it, all in build/web/site/. Configured by scripts/build web.

# Debian's emcc finds its node modules (acorn, ...) only through NODE_PATH.
if(NOT DEFINED ENV{NODE_PATH})
  message(FATAL_ERROR "set NODE_PATH to Debian's node modules (scripts/build web does)")
endif()

# Under emcmake find_package sees only the sysroot: the header-only libraries come in through a
# folder of links to their Debian headers, never the whole of /usr/include.
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(lib glm stb nlohmann)
  if(NOT EXISTS ${WEB_HEADERS}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${WEB_HEADERS}/${lib} SYMBOLIC)
  endif()
endforeach()

# The readers catch exceptions: native wasm exceptions are smaller and faster than emulated ones.
# The coroutine header maps to <experimental/coroutine> on this clang, which warns of it.
add_compile_options(-fwasm-exceptions -O2 -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -O2)

file(GLOB_RECURSE GL_SOURCES CONFIGURE_DEPENDS src/frontend/gl/*.cpp)
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS src/frontend/web/*.cpp)
file(GLOB_RECURSE SESSION_SOURCES CONFIGURE_DEPENDS src/frontend/session/*.cpp)

add_executable(emberpath ${PLATFORM_SOURCES} ${GAME_SOURCES} ${GL_SOURCES} ${SESSION_SOURCES}
  ${WEB_SOURCES})
target_include_directories(emberpath PRIVATE src)
target_include_directories(emberpath SYSTEM PRIVATE ${WEB_HEADERS})
target_compile_definitions(emberpath PRIVATE
  EMBERPATH_CONTENT_DIR="/content" EMBERPATH_VERSION="${PROJECT_VERSION}")

set(SITE ${CMAKE_BINARY_DIR}/site)
set(PAGE ${CMAKE_SOURCE_DIR}/src/frontend/web/page)
set_target_properties(emberpath PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITE} SUFFIX ".js")

# The font: DejaVu Sans cut down to Latin-1, the only glyphs the renderer bakes.
set(WEB_FONT ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf)
add_custom_command(OUTPUT ${WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND /usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
          --unicodes=U+0020-007E,U+00A0-00FF --layout-features= --no-hinting --desubroutinize
          --output-file=${WEB_FONT}
  DEPENDS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  COMMENT "Latin-1 subset of DejaVu Sans")
add_custom_target(web_font DEPENDS ${WEB_FONT})
add_dependencies(emberpath web_font)

# What the first screen needs is packed into emberpath.data; the loading-screen pictures come
# after the first frame (page/deferred.txt lists them; the page fetches them into the file system).
set(CONTENT ${CMAKE_SOURCE_DIR}/content)
file(STRINGS ${PAGE}/deferred.txt DEFERRED)
set(PACK_ARGS
  "SHELL:--preload-file ${CONTENT}/scenes.list@/content/scenes.list"
  "SHELL:--preload-file ${CONTENT}/chapters.list@/content/chapters.list"
  "SHELL:--preload-file ${CONTENT}/level_renames.list@/content/level_renames.list"
  "SHELL:--preload-file ${CONTENT}/scenes@/content/scenes"
  "SHELL:--preload-file ${CONTENT}/templates@/content/templates"
  "SHELL:--preload-file ${CONTENT}/animations@/content/animations"
  "SHELL:--preload-file ${CONTENT}/sounds@/content/sounds"
  "SHELL:--preload-file ${WEB_FONT}@/fonts/DejaVuSans.ttf")
file(GLOB TEXTURES CONFIGURE_DEPENDS ${CONTENT}/textures/*.png)
foreach(t ${TEXTURES})
  get_filename_component(name ${t} NAME)
  if(NOT "textures/${name}" IN_LIST DEFERRED)
    list(APPEND PACK_ARGS "SHELL:--preload-file ${t}@/content/textures/${name}")
  endif()
endforeach()
file(GLOB_RECURSE CONTENT_FILES CONFIGURE_DEPENDS ${CONTENT}/*)
string(REPLACE ";" "\;" LINK_DEPS "${CONTENT_FILES};${PAGE}/pre.js;${WEB_FONT}")
set_target_properties(emberpath PROPERTIES LINK_DEPENDS "${LINK_DEPS}")

target_link_options(emberpath PRIVATE
  ${PACK_ARGS}
  "SHELL:--pre-js ${PAGE}/pre.js"
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=_main,_ember_audio_render,_ember_state_json,_ember_locate,_ember_content_arrived,_ember_storage_failed,_ember_save_merged,_ember_room_link,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -lidbfs.js)

# The page around the program: copied as they are, then the service worker learns the files and
# a version made of their contents.
add_custom_command(TARGET emberpath POST_BUILD
  COMMAND /usr/bin/python3 ${PAGE}/build_site.py --page ${PAGE} --content ${CONTENT} --site ${SITE}
  COMMENT "The page, the deferred files and the service worker")
