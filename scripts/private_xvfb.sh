# Sourced by the measuring scripts: starts a private Xvfb on a free display number between $1 and $2
# (screen $3, default 1280x1024x24), sets $display and $xpid, and writes its log to $work/xvfb.log
# ($work must exist). Exits 2 on failure.
start_private_xvfb() {
    local first=$1 last=$2 screen=${3:-1280x1024x24} n
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; exit 2; }
    display=""
    for n in $(seq "$first" "$last"); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        display=$n
        break
    done
    [[ -n $display ]] || { echo "no free X display number" >&2; exit 2; }
    Xvfb ":$display" -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xpid=$!
    for _ in $(seq 100); do
        [[ -e /tmp/.X11-unix/X$display ]] && break
        sleep 0.05
    done
    [[ -e /tmp/.X11-unix/X$display ]] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 2; }
}
