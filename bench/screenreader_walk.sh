#!/usr/bin/env bash
# How long a screen reader's walk of the random window takes over AT-SPI while its search runs
# on every core, and once it is stopped: the real program on a virtual X screen with its own
# session and accessibility buses, walked with pyatspi as a screen reader asks (each object's
# name, role, states and place; the table's size, headers and the cells of its top rows).
#   bench/screenreader_walk.sh [BUILD_DIR]    BUILD_DIR defaults to build/
# One figure a line: `name: value unit`, each the median of a few walks.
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
"$1" >"$2/vantrel.log" 2>&1 &
app=$!
window() { # name
    local w
    for _ in $(seq 100); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}
chooser=$(window '^Vantrel')
xdotool key --window "$chooser" alt+r
sleep 3 # the set-up, then the search on every core with its list growing
walks=5
running=$(/usr/bin/python3 "$2/walk.py" "$walks")
solver=$(xdotool search --onlyvisible --name '^Vantrel' | while read -r w; do [ "$w" != "$chooser" ] && echo "$w"; done | head -n1)
xdotool key --window "$solver" alt+s
sleep 1
stopped=$(/usr/bin/python3 "$2/walk.py" "$walks")
kill "$app"
wait "$app" || true
awk -v r="$running" -v s="$stopped" 'BEGIN {
    printf "screen_reader_walk_running_s: %.4f s\nscreen_reader_walk_stopped_s: %.4f s\nscreen_reader_walk_running_over_stopped: %.2f x\n", r, s, r / s }'
EOF

dbus-run-session -- bash "$tmp/run.sh" "$program" "$tmp"
