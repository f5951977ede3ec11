# The browser build (configured with emcmake): the libraries that tools/web/build-deps.sh made
# from Debian's sources, the platform's _web.cpp files, and the page written into CATNIP_WEB_OUT.
set(CATNIP_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The browser build's libraries")
set(CATNIP_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
set(CATNIP_WEB_AUDIO "${CMAKE_SOURCE_DIR}/build/release/audio" CACHE PATH "The rendered sounds the page carries")
set(CATNIP_OTHER_PLATFORM_FILES "_desktop\\.cpp$")

# The game's content is carried at this path inside the page's file system.
set(CATNIP_CONTENT_DIR "/content" CACHE PATH "" FORCE)

# Off by default in emscripten; the game uses them.
add_compile_options(-fexceptions)
# clang 14 has coroutines only under std::experimental (see platform/core/coroutine.h) and warns
# that they will move.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A coroutine that resumes another does it by a tail call, which WebAssembly has as a feature of
# its own (in every current browser).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
add_link_options(-fexceptions)

add_library(catnip_web_libraries INTERFACE)
target_include_directories(catnip_web_libraries SYSTEM INTERFACE "${CATNIP_WEB_DEPS}/include"
                           "${CATNIP_WEB_DEPS}/include/SDL2")
# By full path: emcc would read -lSDL2 and the like as requests for its own downloaded ports.
foreach(lib SDL2_image SDL2_ttf freetype SDL2 sqlite3)
  target_link_libraries(catnip_web_libraries INTERFACE "${CATNIP_WEB_DEPS}/lib/lib${lib}.a")
endforeach()
set(CATNIP_SYSTEM_LIBRARIES catnip_web_libraries)

# The page: catnip-cascade.js and .wasm, the files it preloads in catnip-cascade.data (content,
# sounds, and the font faces at the paths where the font library looks for them), and index.html.
function(catnip_web_page target)
  set(fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  # SHELL: keeps each pair whole (CMake would fold the repeated --preload-file into one).
  set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
              "SHELL:--preload-file ${CATNIP_WEB_AUDIO}@/audio")
  foreach(font ${fonts})
    list(APPEND preload "SHELL:--preload-file ${font}@${font}")
  endforeach()
  set(page_scripts "${CMAKE_SOURCE_DIR}/web/saved_files.js" "${CMAKE_SOURCE_DIR}/web/keyboard.js")
  set(pre_js)
  foreach(script ${page_scripts})
    list(APPEND pre_js "SHELL:--pre-js ${script}")
  endforeach()
  target_link_options(${target} PRIVATE
    ${preload}
    ${pre_js}
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=1
    # The page asks the game through app/page_hooks.h.
    "-sEXPORTED_RUNTIME_METHODS=ccall"
    # The keyboard's element and the page's questions call these (besides main).
    "-sEXPORTED_FUNCTIONS=_main,_catnip_typed,_catnip_key,_catnip_view_centre,_catnip_hint_swap"
    # SDL's sound starts its audio context on the first touch or key with these helpers (named
    # in a file: their names start with a $, which the build tools would expand).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-audio-library-funcs.json")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CATNIP_WEB_OUT}"
                        LINK_DEPENDS "${page_scripts};${CMAKE_SOURCE_DIR}/web/index.html")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${CATNIP_WEB_OUT}/index.html")
endfunction()
