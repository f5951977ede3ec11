#!/bin/sh
# Builds SDL2, SDL2_image, SDL2_ttf (with FreeType) and SQLite for WebAssembly from Debian's source
# packages, once: the static libraries and headers land in DEPS/prefix and a finished build is
# kept (DEPS/prefix/.done). Each library is compiled from its own sources with emcc, which takes
# seconds, where their configure scripts take minutes. A change of this script builds them anew.
# Usage: build-deps.sh DEPS
set -eu
deps=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$deps/prefix
here=$(cd "$(dirname "$0")" && pwd)
recipe=$(sha256sum "$0" | cut -d' ' -f1)
[ "$(cat "$prefix/.done" 2>/dev/null)" = "$recipe" ] && exit 0
jobs=${JOBS:-8}
export NODE_PATH=/usr/share/nodejs

"$here/fetch-sources.sh" "$deps/src" libsdl2 libsdl2-image libsdl2-ttf freetype sqlite3
src() { ls -d "$deps/src/$1"-[0-9]*/ | head -1; }
sdl=$(src libsdl2); image=$(src libsdl2-image); ttf=$(src libsdl2-ttf); ft=$(src freetype); sq=$(src sqlite3)
rm -rf "$prefix" "$deps/obj"
mkdir -p "$prefix/include/SDL2" "$prefix/lib" "$deps/obj"
cflags="-O2 -DNDEBUG -w"

# Compiles the C files listed on stdin into objects under obj/NAME and archives them as libNAME.a.
archive() {
  name=$1; shift
  mkdir -p "$deps/obj/$name"
  # Files of different folders may share a name: the object is named by its whole path.
  while read -r f; do
    echo "$f $deps/obj/$name/$(echo "$f" | tr / _).o"
  done | xargs -P "$jobs" -n 2 sh -c 'emcc '"$cflags $*"' -c "$0" -o "$1"'
  emar rcs "$prefix/lib/lib$name.a" "$deps/obj/$name"/*.o
}

# SDL2: its emscripten configuration header picks the drivers; these are the folders it names.
cp "$sdl"include/*.h "$prefix/include/SDL2/"
( cd "$sdl"src
  ls ./*.c atomic/*.c audio/*.c audio/dummy/*.c audio/disk/*.c audio/emscripten/*.c cpuinfo/*.c \
     dynapi/*.c events/*.c file/*.c filesystem/emscripten/*.c haptic/*.c haptic/dummy/*.c \
     hidapi/*.c joystick/*.c joystick/emscripten/*.c joystick/virtual/*.c joystick/hidapi/*.c \
     libm/*.c loadso/dlopen/*.c locale/*.c locale/emscripten/*.c misc/*.c misc/emscripten/*.c \
     power/*.c power/emscripten/*.c render/*.c render/*/*.c sensor/*.c sensor/dummy/*.c stdlib/*.c \
     thread/*.c thread/generic/*.c timer/*.c timer/unix/*.c video/*.c video/emscripten/*.c \
     video/yuv2rgb/*.c | sed "s|^\./||; s|^|$PWD/|" ) | archive SDL2 "-I${sdl}include"

# FreeType, with the modules of its default configuration and no outside libraries.
( cd "$ft"
  for f in base/ftsystem base/ftinit base/ftdebug base/ftbase base/ftbbox base/ftglyph base/ftbitmap \
           base/ftmm base/ftsynth base/ftstroke base/ftgasp base/ftfstype truetype/truetype sfnt/sfnt smooth/smooth raster/raster autofit/autofit \
           psnames/psnames pshinter/pshinter cff/cff cid/type1cid type1/type1 type42/type42 pfr/pfr \
           winfonts/winfnt pcf/pcf bdf/bdf psaux/psaux gzip/ftgzip lzw/ftlzw sdf/sdf svg/svg; do
    echo "$PWD/src/$f.c"
  done ) | archive freetype "-I${ft}include -DFT2_BUILD_LIBRARY"
cp -r "$ft"include/* "$prefix/include/"

# SDL2_ttf without HarfBuzz.
echo "${ttf}SDL_ttf.c" | archive SDL2_ttf "-I$prefix/include/SDL2 -I${ft}include -DTTF_USE_HARFBUZZ=0"
cp "${ttf}SDL_ttf.h" "$prefix/include/SDL2/"

# SDL2_image: SVG through nanosvg, PNG through stb_image, saved PNGs through miniz.
( cd "$image"; for f in IMG IMG_png IMG_stb IMG_svg; do echo "$PWD/$f.c"; done ) |
  archive SDL2_image "-I$prefix/include/SDL2 -DLOAD_PNG -DLOAD_SVG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1"
cp "${image}SDL_image.h" "$prefix/include/SDL2/"

# SQLite: its amalgamation, made from the source package. Without WAL: the store and the services
# open the same file, and in the browser each connection's mapping of the -shm file is a copy of
# its own, so one would write its WAL frames over the other's. The rollback journal needs no
# shared memory.
if [ ! -f "$sq/sqlite3.c" ]; then
  ( cd "$sq" && ./configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null )
fi
echo "${sq}sqlite3.c" | archive sqlite3 "-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL"
cp "${sq}sqlite3.h" "$prefix/include/"

# nlohmann/json is headers only: the desktop package's serve.
cp -r /usr/include/nlohmann "$prefix/include/"

echo "$recipe" > "$prefix/.done"
