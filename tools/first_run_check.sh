#!/usr/bin/env bash
# Builds and starts VIZMOR exactly as a user's first `tools/run.sh` does, headless, in a fresh
# demo folder: the first screen must list the demo pictures and the run must end with exit
# code 0; vbeprobe, built beside it, must report. Guards the user's optimised build and the
# run path, which the tests do not build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
VIZMOR_DISPLAY=headless VIZMOR_KEYS="@text=$work/first.txt Alt+Q" \
  "$root/tools/run.sh" "$work/demo" >"$work/out.txt" 2>&1 || status=$?
if [[ $status -ne 0 ]]; then
  cat "$work/out.txt" >&2
  echo "first run: tools/run.sh ended with exit code $status" >&2
  exit 1
fi

missing=()
# Names as the list shows them: the base padded to eight characters before the dot.
for name in "SUNSET  .PCX" "SUNSET8 .PCX" "SUNSET16.PCX" "SUNSETBW.PCX" "BIG     .PCX" \
            "SUNSET  .GIF" "BANNER  .ANS" "MORE         <DIR>"; do
  grep -qF "$name" "$work/first.txt" || missing+=("$name")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  cat "$work/first.txt" >&2
  printf 'first run: the first screen does not list "%s"\n' "${missing[@]}" >&2
  exit 1
fi
# vbeprobe is built beside it and reports the emulated adapter's VESA extension.
if ! "$root/build/release/bin/vbeprobe" >"$work/vbeprobe.txt" 2>&1 || ! grep -q "VESA driver version" "$work/vbeprobe.txt"; then
  cat "$work/vbeprobe.txt" >&2
  echo "first run: vbeprobe did not report the VESA extension" >&2
  exit 1
fi
echo "first run: tools/run.sh built VIZMOR and vbeprobe and listed the demo folder"
