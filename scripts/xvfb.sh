# shellcheck shell=bash
# Sourced by the scripts that drive the real program: a virtual X screen of their own.

# Starts Xvfb on a free display with a cookie in the folder given, so that only this script's
# clients reach the screen; exports DISPLAY, XAUTHORITY and a private XDG_RUNTIME_DIR there,
# and sets xvfb_pid for the caller's clean-up.
start_xvfb() { # folder
    local dir=$1 n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    export DISPLAY=":$n" XAUTHORITY="$dir/Xauthority"
    touch "$XAUTHORITY"
    xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$(mcookie)"
    Xvfb "$DISPLAY" -screen 0 1600x1200x24 -nolisten tcp -auth "$XAUTHORITY" >"$dir/xvfb.log" 2>&1 &
    # shellcheck disable=SC2034  # read by the caller's clean-up
    xvfb_pid=$!
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
    xdotool getdisplaygeometry >/dev/null || { cat "$dir/xvfb.log" >&2; return 1; }
    export XDG_RUNTIME_DIR="$dir/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}
