#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and
# warnings as errors, and runs every test through CTest; then builds and starts the user's
# configuration as tools/run.sh does. Arguments go to CTest and skip that first-run check.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
build=${VIZMOR_BUILD_DIR:-build/test}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIZMOR_SANITIZE=ON -DVIZMOR_WERROR=ON -DVIZMOR_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && ctest --output-on-failure -j "$(nproc)" "$@")
[[ $# -gt 0 ]] || tools/first_run_check.sh
