#!/usr/bin/env bash
# Installs what is missing, builds VIZMOR and starts it in the demo folder (or in the folder
# given as the first argument). Further arguments go to VIZMOR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIZMOR_WERROR=OFF -DVIZMOR_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target vizmor vbeprobe make_demo
folder=${1:-"$root/build/demo"}
[[ $# -gt 0 ]] && shift
if [[ ! -d "$folder" && -x "$build/bin/make_demo" ]]; then
  "$build/bin/make_demo" "$folder"
fi
cd "$folder"
exec "$build/bin/vizmor" "$@"
