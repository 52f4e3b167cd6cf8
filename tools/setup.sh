#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing, and
# configures the build folder. Sourced by ./play and ./run-tests.
set -euo pipefail

tobbel_packages_build=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev fonts-dejavu-core)
# The Windows build and its tests under Wine; the installer and the zip.
tobbel_packages_windows=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64 nsis)
tobbel_packages_test=(libgtest-dev libgmock-dev libbenchmark-dev strace xvfb xdotool xclip x11-xkb-utils openbox wmctrl imagemagick x11-utils appstream desktop-file-utils lintian build-essential fakeroot debhelper dpkg-dev git mandoc librsvg2-bin valgrind xjump clang libclang-rt-14-dev pulseaudio pulseaudio-utils sway wtype grim jq wl-clipboard clang-format)

tobbel_missing() {
    local missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    echo "${missing[@]:-}"
}

tobbel_install() {
    local missing
    missing=$(tobbel_missing "$@")
    [ -z "$missing" ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo="sudo -n"
        elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
            sudo="sudo"
        else
            echo "tobbel: these Debian packages are missing: $missing" >&2
            echo "tobbel: install them as root (apt-get install $missing) and run this again." >&2
            exit 3
        fi
    fi
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "tobbel: apt-get is not available; please install: $missing" >&2
        exit 3
    fi
    echo "tobbel: installing $missing"
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# tobbel_configure BUILD_DIR [cmake args...]
tobbel_configure() {
    local dir=$1
    shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$TOBBEL_ROOT" -B "$dir" "$@"
    fi
}
