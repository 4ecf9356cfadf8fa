#!/usr/bin/env bash
# How long a screen reader's walk of each solver window takes over AT-SPI while its search runs
# (the random one on every core), and once it is stopped: the real program on a virtual X screen
# with its own session and accessibility buses, walked with pyatspi as a screen reader asks (each
# object's name, role, states and place; the table's size, headers and the cells of its top rows).
#   bench/screenreader_walk.sh [BUILD_DIR]    BUILD_DIR defaults to build/
# One figure a line: `name: value unit`, each the median of a few walks; rnd_ for the random
# window, seq_ for the sequential one.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
program="$build/app/vantrel"

# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
packages+=(xvfb xauth xdotool dbus at-spi2-core python3-pyatspi)
install_missing "${packages[@]}"
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb_pid=''
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

start_xvfb "$tmp"

cat >"$tmp/walk.py" <<'EOF'
import statistics, sys, time
import pyatspi

TABLE_ROWS = 10  # more than the list shows

def application():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name and 'vantrel' in app.name.lower():
                return app
        time.sleep(0.1)
    sys.exit('the program is not on the accessibility bus')

def visit(node):
    node.name, node.getRole(), node.getState().getStates()
    try:
        node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        pass
    if node.getRole() == pyatspi.ROLE_TABLE:
        table = node.queryTable()
        for column in range(table.nColumns):
            header = table.getColumnHeader(column)
            if header is not None:
                header.name
        for row in range(min(table.nRows, TABLE_ROWS)):
            for column in range(table.nColumns):
                cell = table.getAccessibleAt(row, column)
                cell.name, cell.getState().getStates()
        return
    for child in node:
        if child is not None:
            visit(child)

def walk_seconds(app):
    begin = time.monotonic()
    visit(app)
    return time.monotonic() - begin

app = application()
print(statistics.median(walk_seconds(app) for _ in range(int(sys.argv[1]))))
EOF

cat >"$tmp/run.sh" <<'EOF'
set -euo pipefail
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
# The English keys: Alt+R and Alt+S in the chooser, Alt+S on Stop.
export LANGUAGE=en LC_ALL=C.UTF-8
window() { # name
    local w
    for _ in $(seq 100); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}
walk() { # prefix, the chooser's key for the window
    "$program" >"$dir/vantrel-$1.log" 2>&1 &
    local app=$! chooser solver running stopped walks=5
    chooser=$(window '^Vantrel')
    xdotool key --window "$chooser" "$2"
    sleep 3 # the set-up, then the search with its list growing
    running=$(/usr/bin/python3 "$dir/walk.py" "$walks")
    solver=$(xdotool search --onlyvisible --name '^Vantrel' | while read -r w; do [ "$w" != "$chooser" ] && echo "$w"; done | head -n1)
    xdotool key --window "$solver" alt+s
    sleep 1
    stopped=$(/usr/bin/python3 "$dir/walk.py" "$walks")
    kill "$app"
    wait "$app" || true
    awk -v p="$1" -v r="$running" -v s="$stopped" 'BEGIN {
        printf "%s_screen_reader_walk_running_s: %.4f s\n%s_screen_reader_walk_stopped_s: %.4f s\n", p, r, p, s
        printf "%s_screen_reader_walk_running_over_stopped: %.2f x\n", p, r / s }'
}
program=$1 dir=$2
walk rnd alt+r
walk seq alt+s
EOF

dbus-run-session -- bash "$tmp/run.sh" "$program" "$tmp"
