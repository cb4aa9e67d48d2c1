#!/usr/bin/env bash
# Builds the libraries of the web version to WebAssembly with Debian's emscripten, from Debian's own
# source packages, and installs them in one prefix that the web preset searches:
#   SDL2 (window, WebGL 2 context, touch, mouse, keyboard, Web Audio), freetype and SDL2_ttf (text),
#   SDL2_mixer (the sound device, no codecs: every clip is made in code or read as WAV), Bullet
#   (collision and dynamics only), simdjson, SQLite (the progress store).
# The header-only libraries (glm, stb) and the GL type header are copied from the host's Debian
# packages. The prefix is kept between builds under a key of the toolchain and of this script, so a
# second build costs nothing here; a change to either builds everything again.
#
# Usage: scripts/web-deps.sh            prints the prefix on its last line
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# source packages, in build order (freetype before SDL2_ttf, SDL2 before both SDL add-ons)
sources=(libsdl2 freetype libsdl2-ttf libsdl2-mixer bullet simdjson sqlite3)

toolchain=$(emcc --version | head -n 1)
key=$( (echo "$toolchain"; cat "$0"; for s in "${sources[@]}"; do apt-cache showsrc "$s" 2>/dev/null |
        sed -n 's/^Version: //p' | head -n 1; done) | sha256sum | cut -c1-16)
cache=${PARKYARD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parkyard/web-deps}
prefix=$cache/$key
if [[ -f $prefix/.complete ]]; then
    echo "$prefix"
    exit 0
fi

started=$(date +%s)
work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
echo "web-deps: building the web libraries into $prefix" >&2

# Debian's sources, fetched through the deb-src entry the setup script adds
(cd "$work/src" && apt-get source -qq --download-only "${sources[@]}" >/dev/null 2>&1) || {
    echo "web-deps: apt-get source failed; run 'bash scripts/setup.sh web' first (it adds the source entry)" >&2
    exit 1
}
for dsc in "$work"/src/*.dsc; do
    (cd "$work/src" && dpkg-source -q -x --no-check "$(basename "$dsc")" >/dev/null 2>&1)
done
src_of() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

flags="-O2"
cmake_build() { # name source-dir cmake-options...
    local name=$1 dir=$2
    shift 2
    echo "web-deps: $name" >&2
    emcmake cmake -S "$dir" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
        { tail -n 30 "$work/$name.log" >&2; exit 1; }
    cmake --build "$work/build/$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
        cmake --install "$work/build/$name" >>"$work/$name.log" 2>&1 ||
        { tail -n 30 "$work/$name.log" >&2; exit 1; }
}

build_sdl2() {
    cmake_build sdl2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}
build_freetype() {
    cmake_build freetype "$(src_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_sdl2_ttf() {
    cmake_build sdl2_ttf "$(src_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}
build_sdl2_mixer() {
    cmake_build sdl2_mixer "$(src_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
}
build_bullet() {
    cmake_build bullet "$(src_of bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
        -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
        -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=ON \
        -DUSE_GRAPHICAL_BENCHMARK=OFF
}
build_simdjson() {
    cmake_build simdjson "$(src_of simdjson)" -DSIMDJSON_DEVELOPER_MODE=OFF -DSIMDJSON_ENABLE_THREADS=OFF \
        -DSIMDJSON_BUILD_STATIC_LIB=ON
}
# SQLite: its amalgamation is made from the source tree by its own tcl scripts, then compiled alone.
build_sqlite3() {
    echo "web-deps: sqlite3" >&2
    local sqlite
    sqlite=$(src_of sqlite3)
    mkdir -p "$work/build/sqlite3"
    (cd "$work/build/sqlite3" && "$sqlite/configure" --disable-tcl --disable-readline >"$work/sqlite3.log" 2>&1 &&
        make sqlite3.c >>"$work/sqlite3.log" 2>&1) || { tail -n 30 "$work/sqlite3.log" >&2; exit 1; }
    # no fsync: the browser's files are in memory, and the page copies them into its storage after writes
    emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_NO_SYNC \
        -c "$work/build/sqlite3/sqlite3.c" -o "$work/build/sqlite3/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$work/build/sqlite3/sqlite3.o"
    cp "$work/build/sqlite3/sqlite3.h" "$prefix/include/"
}

# Side by side: most of each build is its configure step's one-at-a-time checks, which leave the
# cores idle. SDL2_ttf and SDL2_mixer need SDL2 (and freetype) installed first.
together() {
    local pids=() failed=0
    for step in "$@"; do
        "build_$step" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
    [[ $failed -eq 0 ]] || { echo "web-deps: a library failed to build (its log is above)" >&2; exit 1; }
}
mkdir -p "$prefix/lib" "$prefix/include"
together sdl2 freetype bullet simdjson sqlite3
together sdl2_ttf sdl2_mixer

# header-only libraries and the GL type header, from the host's packages
cp -r /usr/include/glm "$prefix/include/"
mkdir -p "$prefix/lib/cmake"
cp -r /usr/share/cmake/glm "$prefix/lib/cmake/"
cp -r /usr/include/stb "$prefix/include/"
mkdir -p "$prefix/include/GL" "$prefix/include/KHR" "$prefix/lib/pkgconfig"
cp /usr/include/GL/glcorearb.h "$prefix/include/GL/"
cp /usr/include/KHR/khrplatform.h "$prefix/include/KHR/" 2>/dev/null || true
# the desktop links Debian's compiled stb; here the one part the game uses is compiled alone
printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' >"$work/stb.c"
emcc $flags -I"$prefix/include/stb" -c "$work/stb.c" -o "$work/stb.o"
emar rcs "$prefix/lib/libstb.a" "$work/stb.o"
cat >"$prefix/lib/pkgconfig/stb.pc" <<EOF
Name: stb
Description: single-file public domain libraries (the image writer)
Version: 0
Cflags: -I$prefix/include/stb
Libs: -L$prefix/lib -lstb
EOF

touch "$prefix/.complete"
rm -rf "$work"
echo "web-deps: built in $(($(date +%s) - started)) s" >&2
echo "$prefix"
