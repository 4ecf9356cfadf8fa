#!/usr/bin/env bash
# Builds Vantrel and takes the pictures in docs/screenshots/ of its three windows, driving the
# real program on a virtual X screen with keys and clicks as a user would.
#   scripts/screenshots.sh [BUILD_DIR]    BUILD_DIR defaults to build/
#
# Four sets: at scale 1 (frmintro.png, frmmains.png, frmmainr.png, frmfilter.png with the list
# filtered, frmprogress.png, frmendings.png), at QT_SCALE_FACTOR=2
# (*-2x.png), in a dark theme (*-dark.png) and in German (*-de.png, LANG=de_DE.UTF-8 LANGUAGE=de). The dark set takes its palette from GTK, as on a
# GNOME desktop set to dark: Qt's GTK 3 platform theme (QT_QPA_PLATFORMTHEME=gtk3) reads the
# GTK theme, here Adwaita's dark variant through GTK_THEME=Adwaita:dark. The program itself has
# no setting for it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
out="$root/docs/screenshots"

# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
# A virtual X screen and its access cookie, ImageMagick's import for the pictures, xdotool for
# keys and clicks, a window manager for the title bars, and Qt's GTK 3 theme for the dark set.
# xprop reads what the window manager offers for a window.
packages+=(xvfb xauth imagemagick xdotool openbox qt6-gtk-platformtheme x11-utils)

install_missing "${packages[@]}"
if [ -f "$build/CMakeCache.txt" ]; then
    cmake --build "$build" --parallel
else
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build "$build" --parallel
fi
program="$build/app/vantrel"
mkdir -p "$out"

tmp=$(mktemp -d)
xvfb_pid='' wm_pid='' app_pid=''
cleanup() {
    local pid
    for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

start_xvfb "$tmp"
# No accessibility bus runs here; without this GTK waits for one and warns.
export NO_AT_BRIDGE=1

start_wm() { # openbox theme
    [ -n "$wm_pid" ] && { kill "$wm_pid"; wait "$wm_pid" 2>/dev/null || true; }
    sed "s|<name>Clearlooks</name>|<name>$1</name>|" /etc/xdg/openbox/rc.xml >"$tmp/rc.xml"
    openbox --config-file "$tmp/rc.xml" >"$tmp/openbox.log" 2>&1 &
    wm_pid=$!
    sleep 1
}

visible_windows() { xdotool search --onlyvisible --name '^Vantrel' 2>/dev/null || true; }

# Waits for a shown program window other than the ones given, and prints its id.
new_window() {
    local w _
    for _ in $(seq 100); do
        for w in $(visible_windows); do
            [[ " $* " == *" $w "* ]] || { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    echo "no new window appeared" >&2
    return 1
}

# Waits until the window is no longer shown.
gone() {
    local _
    for _ in $(seq 100); do
        [[ " $(visible_windows | tr '\n' ' ') " == *" $1 "* ]] || return 0
        sleep 0.1
    done
    echo "window $1 stayed open" >&2
    return 1
}

press() { # window, keys...
    local w=$1
    shift
    xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}

# A click at logical pixels of the window's client area.
click() { # window, x, y
    xdotool mousemove --window "$1" "$(scaled "$2")" "$(scaled "$3")" click 1
    sleep 0.3
}
scaled() { awk -v v="$1" -v s="${QT_SCALE_FACTOR:-1}" 'BEGIN { printf "%d", v * s }'; }

shoot() { # window, file
    sleep 0.5 # the last repaint
    import -frame -window "$1" "$out/$2"
    echo "wrote docs/screenshots/$2"
}

# Several windows in one picture: the part of the screen that holds them, with the frames the
# window manager draws around them (_NET_FRAME_EXTENTS: left, right, top, bottom).
shoot_together() { # file, windows...
    local file=$1 w x0=100000 y0=100000 x1=0 y1=0 X Y WIDTH HEIGHT extents info
    shift
    sleep 0.5
    for w in "$@"; do
        # xwininfo: the client area's place on the screen (xdotool's counts the frame in twice).
        info=$(xwininfo -id "$w")
        X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
        Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
        WIDTH=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
        HEIGHT=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
        read -r -a extents <<<"$(xprop -id "$w" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')"
        ((X - extents[0] < x0)) && x0=$((X - extents[0]))
        ((Y - extents[2] < y0)) && y0=$((Y - extents[2]))
        ((X + WIDTH + extents[1] > x1)) && x1=$((X + WIDTH + extents[1]))
        ((Y + HEIGHT + extents[3] > y1)) && y1=$((Y + HEIGHT + extents[3]))
    done
    import -window root -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$out/$file"
    echo "wrote docs/screenshots/$file"
}

# Openbox offers to minimize any window and draws its boxes by its own rules: neither the
# chooser nor a solver window may offer to maximize, and a minimized chooser, which has no
# task-bar entry, must come back by itself.
no_maximize() { # window, name
    if xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE; then
        echo "the window manager offers to maximize the $2" >&2
        return 1
    fi
}
# A dock matches a window to its launcher by the window's class: the desktop entry's
# StartupWMClass.
class_matches_entry() { # window
    local class wanted
    class=$(xprop -id "$1" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"/\1/p')
    wanted=$(sed -n 's/^StartupWMClass=//p' "$root/data/io.github.vantrel.Vantrel.desktop")
    if [ "$class" != "$wanted" ]; then
        echo "the window's class is \"$class\", the desktop entry's StartupWMClass \"$wanted\"" >&2
        return 1
    fi
}
chooser_comes_back() { # window
    xdotool windowminimize "$1"
    sleep 1
    if ! xprop -id "$1" WM_STATE | grep -q 'window state: Normal' ||
        [[ " $(visible_windows | tr '\n' ' ') " != *" $1 "* ]]; then
        echo "the chooser stayed minimized" >&2
        return 1
    fi
}

launch() {
    "$program" >>"$tmp/vantrel.log" 2>&1 &
    app_pid=$!
}

# Closes the last solver window as a user would, which ends the program.
finish() { # window
    press "$1" alt+F4
    for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$app_pid" 2>/dev/null; then
        echo "the program did not end when its window closed" >&2
        kill "$app_pid"
    fi
    wait "$app_pid" || true
    app_pid=
}

# The access keys the sets press: Start Random, Start Sequential, Stop and Next, in English
# unless the set gives its language's.
keys_random=alt+r keys_sequential=alt+s keys_stop=alt+s keys_next=alt+n

take_set() { # suffix
    local suffix=$1 chooser solver

    # The chooser, then the sequential window stopped after a second's search.
    launch
    chooser=$(new_window)
    no_maximize "$chooser" chooser
    chooser_comes_back "$chooser"
    shoot "$chooser" "frmintro$suffix.png"
    press "$chooser" "$keys_sequential"
    solver=$(new_window "$chooser")
    no_maximize "$solver" "sequential window"
    class_matches_entry "$solver"
    sleep 1
    press "$solver" "$keys_stop"
    gone "$chooser" # it closes when the first search stops
    shoot "$solver" "frmmains$suffix.png"
    finish "$solver"

    # The chooser is gone after that first Stop, so the random window needs a second run.
    launch
    chooser=$(new_window)
    press "$chooser" "$keys_random"
    solver=$(new_window "$chooser")
    no_maximize "$solver" "random window"
    sleep 2
    press "$solver" "$keys_stop"
    gone "$chooser"
    # Order by pegs left, load the first play and show its first moves: the greyed holes
    # are where the last jump left from and landed.
    click "$solver" 140 217
    click "$solver" 40 236
    for _ in 1 2 3 4; do press "$solver" "$keys_next"; done
    shoot "$solver" "frmmainr$suffix.png"

    # The filter beside the list: the plays that leave one peg in the hole they started
    # from, whichever it was. Each box takes the focus in turn; Down picks its next entry,
    # End its last ("Where it began").
    press "$solver" ctrl+f
    local filter
    filter=$(xdotool getactivewindow)
    press "$filter" Down
    press "$filter" Tab Tab End
    shoot_together "frmfilter$suffix.png" "$solver" "$filter"
    press "$filter" Escape

    # The collection's progress while the search runs again.
    press "$solver" "$keys_stop"
    press "$solver" ctrl+p
    local progress
    progress=$(xdotool getactivewindow)
    # Its first seconds count the plays recorded so far into the estimate.
    sleep 5
    shoot "$progress" "frmprogress$suffix.png"

    # Where one peg ends, while the search goes on.
    press "$solver" ctrl+e
    local endings
    endings=$(xdotool getactivewindow)
    sleep 2
    shoot "$endings" "frmendings$suffix.png"
    finish "$solver"
}

start_wm Clearlooks
take_set ""
QT_SCALE_FACTOR=2 take_set "-2x"
start_wm Onyx
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark take_set "-dark"
# On a German desktop: the program's texts and Qt's in German, and their access keys.
start_wm Clearlooks
ensure_locale de_DE.UTF-8
LANG=de_DE.UTF-8 LANGUAGE=de keys_random=alt+z keys_sequential=alt+s keys_stop=alt+s keys_next=alt+w take_set "-de"
