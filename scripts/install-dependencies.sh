#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any named as arguments; packages
# already present are skipped.
set -euo pipefail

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
packages+=("$@")   # a build for another system names what it needs on top

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
