#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any named as arguments; packages
# already present are skipped. With --windows first, also what the Windows cross-build and its tests
# under Wine need.
set -euo pipefail

windows=0
if [[ ${1:-} == --windows ]]; then
    windows=1
    shift
fi

packages=(
    g++ cmake ninja-build pkgconf ccache
    clang libclang-rt-14-dev llvm   # the sanitized fuzz build
    juce-modules-source
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
    libpng-dev libjpeg-dev zlib1g-dev
    libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxrender-dev libxcomposite-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb openbox x11-utils   # the editor tests: a virtual display, a window manager, a check that it answers
)
if ((windows)); then
    packages+=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev libz-mingw-w64-dev
               googletest dpkg-dev wine wine64)
fi
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    # Another installation may hold the package lock for a while. sudo hands on none of the caller's
    # environment, so env sets debconf's frontend after it: a package's questions take their defaults
    # instead of looking for a dialog program.
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}"
fi
