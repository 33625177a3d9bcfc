#!/usr/bin/env bash
# Cross-builds static libpng and libjpeg for 64-bit Windows from Debian's own source packages and
# prints the folder they are installed in. Debian ships no MinGW build of either, and its JUCE
# leaves out the copies JUCE normally carries, so the Windows programs link these.
#
# The result is kept between runs under ~/.cache/vetra-mingw-deps (or $XDG_CACHE_HOME), in a folder
# named after the source versions it was built from; a finished folder is used as it is. A mirror
# may not serve the version the package lists offer, and an earlier release is built instead: a note
# under "wanted/" then leads the next run from the offered versions to the folder actually built.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
toolchain="$repo/cmake/toolchains/mingw-w64.cmake"

# The version of a library that the Linux build gets from the machine's package lists.
wanted_version() {
    local binary=$1 version
    version=$(apt-cache policy "$binary" | sed -n 's/^ *Candidate: //p')
    [[ -n $version && $version != "(none)" ]] || version=$(dpkg-query -W -f='${Version}' "$binary")
    echo "${version%+b[0-9]*}"   # a binary-only rebuild is no version of the source
}
png_version=$(wanted_version libpng-dev)
jpeg_version=$(wanted_version libjpeg62-turbo-dev)

folder_name() {
    echo "png-${1//:/_}-jpeg-${2//:/_}"
}
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/vetra-mingw-deps
wanted_note="$cache_root/wanted/$(folder_name "$png_version" "$jpeg_version")"
if [[ -f $wanted_note ]]; then
    prefix="$cache_root/$(cat "$wanted_note")"
    if [[ -f $prefix/sources-built ]]; then
        echo "$prefix"
        exit 0
    fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A private package configuration with source entries, so the machine's own apt setup stays as it is.
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"
for list in /etc/apt/sources.list.d/*.sources; do
    [[ -e $list ]] && sed 's/^Types:.*/Types: deb-src/' "$list" > "$work/apt/sources.list.d/$(basename "$list")"
done
if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$work/apt/sources.list"
else
    : > "$work/apt/sources.list"
fi
apt_options=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
             -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
             -o "APT::Sandbox::User=$(id -un)")
apt-get "${apt_options[@]}" update -qq >&2

# The wanted version first; a mirror that lacks its files still serves an earlier release of the
# same upstream version. apt reports a version it cannot fetch with an "E:" line, which would read as
# the run's failure: its words are kept back, a plain note names the version used instead, and they
# are shown only when no version can be fetched at all.
fetch_source() {
    local package=$1 wanted=$2 version versions skipped= reason log=$work/apt-source.log
    versions=$({ echo "$wanted"; apt-cache "${apt_options[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -rV; } | awk '!seen[$0]++')
    : > "$log"
    for version in $versions; do
        if (cd "$work/src" && apt-get "${apt_options[@]}" source -qq "$package=$version" > "$log.last" 2>&1); then
            [[ -z $skipped ]] || echo "note: ${skipped}using $package $version" >&2
            echo "$package $version" >> "$work/sources-built"
            return 0
        fi
        cat "$log.last" >> "$log"
        if grep -q ' 404 ' "$log.last"; then
            reason="is no longer on the mirror"
        else
            reason="could not be fetched"
        fi
        skipped+="$package $version $reason; "
        rm -rf "${work:?}/src/"*
    done
    cat "$log" >&2
    echo "no source of $package could be fetched" >&2
    return 1
}
fetch_source libpng1.6 "$png_version"
png_source=$(find "$work/src" -maxdepth 1 -type d -name 'libpng1.6-*')
mkdir -p "$work/src-png" && mv "$png_source" "$work/src-png/" && rm -rf "${work:?}/src/"*
fetch_source libjpeg-turbo "$jpeg_version"
jpeg_source=$(find "$work/src" -maxdepth 1 -type d -name 'libjpeg-turbo-*')
png_source=$(find "$work/src-png" -maxdepth 1 -mindepth 1 -type d)

built_version() {
    sed -n "s/^$1 //p" "$work/sources-built"
}
built_name=$(folder_name "$(built_version libpng1.6)" "$(built_version libjpeg-turbo)")
prefix="$cache_root/$built_name"
rm -rf "$prefix"
configure_and_install() {
    local source=$1
    shift
    cmake -S "$source" -B "$source/build-mingw" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >&2
    cmake --build "$source/build-mingw" --parallel "$(nproc)" >&2
    cmake --install "$source/build-mingw" >&2
}

configure_and_install "$png_source" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
configure_and_install "$jpeg_source" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF

# JUCE compiles the decoder with JPEG_INTERNALS, which reads the library's internal header.
cp "$jpeg_source/jpegint.h" "$prefix/include/"
# JUCE includes the headers inside a namespace of its own; there the library's "boolean" must be
# declared even though the Windows headers already declared one globally (the same type).
sed -i 's|^#ifndef __RPCNDR_H__.*$|#if 1 /* declared inside JUCE'"'"'s namespace too */|' "$prefix/include/jconfig.h"

mv "$work/sources-built" "$prefix/sources-built"
mkdir -p "$cache_root/wanted"
echo "$built_name" > "$wanted_note"
echo "$prefix"
