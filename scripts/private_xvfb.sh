# Sourced by the measuring scripts: starts a private Xvfb on a free display number between $1 and $2
# (screen $3, default 1280x1024x24), sets $display and $xpid, and writes its log to $work/xvfb.log
# ($work must exist). Exits 2 on failure.
start_private_xvfb() {
    local first=$1 last=$2 screen=${3:-1280x1024x24} n
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; exit 2; }
    display=""
    xpid=""
    # Two scripts started together may pick the same free number; only one server gets it. The one that
    # lost exits, so its script goes on to the next number instead of using (and outliving) the other's.
    for n in $(seq "$first" "$last"); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xpid=$!
        for _ in $(seq 100); do
            kill -0 "$xpid" 2>/dev/null || break
            [[ -e /tmp/.X11-unix/X$n && $(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock") == "$xpid" ]] && break
            sleep 0.05
        done
        if kill -0 "$xpid" 2>/dev/null && [[ -e /tmp/.X11-unix/X$n ]]; then
            display=$n
            return 0
        fi
        kill "$xpid" 2>/dev/null
        wait "$xpid" 2>/dev/null
        xpid=""
    done
    echo "Xvfb did not start on a free display number between $first and $last" >&2
    cat "$work/xvfb.log" >&2
    exit 2
}

# Checks that $bin exists, makes the scratch folder $work, and on exit stops the game ($gpid) and the
# Xvfb ($xpid) the script started and removes $work.
start_measuring() {
    if [[ ! -x $bin ]]; then
        echo "no binary at $bin; build it first: cmake --preset release && cmake --build --preset release" >&2
        exit 2
    fi
    work=$(mktemp -d)
    xpid=""
    gpid=""
    trap stop_measuring EXIT
}
stop_measuring() {
    [[ -n $gpid ]] && kill "$gpid" 2>/dev/null && wait "$gpid" 2>/dev/null
    [[ -n $xpid ]] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$work"
}
