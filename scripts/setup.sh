# Sourced by the scripts beside it: the Debian packages Vantrel builds and tests with, and
# installing the ones that are missing (through sudo when not root).

# Compiler, build tools, Qt 6 Widgets, GoogleTest, fonts close to the ones the windows ask for, Qt's SVG
# plugins for the window icon, the desktop entry and metainfo validators, what cpack needs for a .deb,
# the locale data the tests' German pass runs with, the translations: Qt's Linguist tools for CMake
# (qt6-tools-dev), lupdate and lrelease (qt6-l10n-tools) and Qt's own translations of its dialogs,
# and Highway (libhwy-dev), with which the lane kernel is written once for every vector unit.
packages=(g++ cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev fontconfig fonts-dejavu-core fonts-liberation2 libqt6svg6 desktop-file-utils appstream dpkg-dev file locales
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libhwy-dev)
# The engine's tests built for arm64 and run under emulation: the cross compiler, qemu-user,
# GoogleTest's source (built with the tests), and Highway and the C and C++ libraries of
# arm64 beside the host's, which the emulated programs load.
cross_packages=(g++-aarch64-linux-gnu qemu-user googletest libhwy-dev:arm64 libc6:arm64 libstdc++6:arm64)

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Lets apt install packages of the architecture given (such as arm64) beside the host's.
ensure_foreign_architecture() {
    dpkg --print-foreign-architectures | grep -qx "$1" && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Adding the package architecture $1"
    "${sudo[@]}" dpkg --add-architecture "$1"
    "${sudo[@]}" apt-get update -q
}

# Makes the locale given (such as de_DE.UTF-8) when the system does not have it yet.
ensure_locale() {
    local name=$1 lang=${1%%.*} charset=${1#*.}
    locale -a 2>/dev/null | grep -qix "$lang\.${charset//-/}" && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Generating the locale $name"
    "${sudo[@]}" localedef -i "$lang" -f "$charset" "$name"
}

# The first processor this process may run on (taskset's list, as "0-3,8" or "5").
first_allowed_processor() {
    local list
    list=$(taskset -pc $$ | sed 's/.*: *//')
    list=${list%%,*}
    echo "${list%%-*}"
}
