#!/bin/sh
# Runs a program in a window on the X display (under xvfb-run), presses "g" in it, takes a
# screenshot of the window once it has the size of the picture the program draws and has
# settled, presses Escape and waits for the program to end.
# Usage: window_screenshot.sh PROGRAM WIDTHxHEIGHT SHOT.png
program=$1
size=$2
shot=$3
# The X libraries under a display keep memory the leak checker would report at exit; the
# window front end's own memory is checked by the in-process tests.
ASAN_OPTIONS=detect_leaks=0 VIZMOR_DISPLAY=window "$program" >/dev/null 2>&1 &
pid=$!
# A loaded machine may take many seconds to start a sanitized program under X.
window=
for attempt in $(seq 600); do
    window=$(xdotool search --name '^VIZMOR$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    kill $pid
    echo "no window appeared" >&2
    exit 10
fi
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --window "$window" g
# The window takes its new size before the program has drawn into it: a shot counts once
# it has the size and the one before it shows the same.
previous="$shot.previous.png"
for attempt in $(seq 100); do
    import -window "$window" "$shot" 2>/dev/null
    if [ "$(identify -format '%wx%h' "$shot" 2>/dev/null)" = "$size" ]; then
        cmp -s "$shot" "$previous" && break
        cp "$shot" "$previous"
    fi
    sleep 0.1
done
rm -f "$previous"
xdotool key Escape
wait $pid
