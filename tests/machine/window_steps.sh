#!/bin/sh
# Runs a program in a window on the X display (under xvfb-run) from FOLDER and works through
# steps, then waits for the program to end and answers its exit code.
#   keys:K1,K2,...   types the keys into the window (xdotool key names: Down, Return, Next, alt+q)
#   size:WxH         waits until the window has that size
#   match:PPM:SHOT   takes screenshots into SHOT (PNG) until one equals the picture in PPM
#   near:N:PPM:SHOT  the same, with up to N pixels allowed to differ (a text cursor the
#                    picture of the screen leaves out)
# A step that is not done within a minute (a loaded machine may take many seconds to start a
# sanitized program under X) ends the program and the script with exit code 10.
# Usage: window_steps.sh PROGRAM FOLDER STEP...
program=$1
folder=$2
shift 2
cd "$folder" || exit 10
shot=$(mktemp --suffix=.png)
trap 'rm -f "$shot"' EXIT
# The X libraries under a display keep memory the leak checker would report at exit; the
# window front end's own memory is checked by the in-process tests. A program that never ends
# is stopped after five minutes (exit code 124).
ASAN_OPTIONS=detect_leaks=0 VIZMOR_DISPLAY=window timeout 300 "$program" >/dev/null 2>&1 &
pid=$!

fail() {
    echo "$1" >&2
    kill "$pid" 2>/dev/null
    wait "$pid"
    exit 10
}
# Runs a command every tenth of a second until it succeeds; fails after a minute.
retry() {
    deadline=$(($(date +%s) + 60))
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
find_window() {
    window=$(xdotool search --name '^VIZMOR$' 2>/dev/null | head -1)
    [ -n "$window" ]
}
has_size() {
    import -window "$window" "$shot" 2>/dev/null && [ "$(identify -format '%wx%h' "$shot" 2>/dev/null)" = "$1" ]
}
shows() {
    import -window "$window" "$2" 2>/dev/null && compare -metric AE "$2" "$1" null: 2>/dev/null
}
# Like shows, with up to $3 pixels differing.
shows_nearly() {
    import -window "$window" "$2" 2>/dev/null || return 1
    differing=$(compare -metric AE "$2" "$1" null: 2>&1)
    [ "${differing%%.*}" -le "$3" ] 2>/dev/null
}

retry find_window || fail "no window appeared"
xdotool windowfocus --sync "$window" 2>/dev/null
for step in "$@"; do
    case $step in
    keys:*)
        # Keys go to the focused window as typed on the keyboard (XTEST), one at a time.
        for key in $(echo "${step#keys:}" | tr ',' ' '); do xdotool key "$key"; done
        ;;
    size:*)
        retry has_size "${step#size:}" || fail "the window never had the size ${step#size:}"
        ;;
    match:*)
        rest=${step#match:}
        retry shows "${rest%%:*}" "${rest#*:}" || fail "the window never showed ${rest%%:*}"
        ;;
    near:*)
        rest=${step#near:}
        allowed=${rest%%:*}
        rest=${rest#*:}
        retry shows_nearly "${rest%%:*}" "${rest#*:}" "$allowed" || fail "the window never nearly showed ${rest%%:*}"
        ;;
    *) fail "unknown step $step" ;;
    esac
done
wait "$pid"
