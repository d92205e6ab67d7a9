#!/usr/bin/env bash
# Builds the benchmarks with optimisation and no sanitizers, and runs them: PCX decoding
# throughput for each kind of picture beside the time `cat` takes to read the same file, and
# the directory scan of a large folder beside `ls -l`, and drawing a 1024 x 768 picture
# through the graphics driver's line output beside a plain memcpy, and the time from Enter on
# a picture to the picture shown beside ImageMagick and Pillow decoding the same file, and
# converting a large picture to BMP and TGA beside ImageMagick, netpbm, Pillow and `cp`.
# An optional argument is the number of runs of which the best counts (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
build=${VIZMOR_BENCH_DIR:-build/bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIZMOR_BENCH=ON -DVIZMOR_TESTS=OFF >/dev/null
cmake --build "$build" -j 2 --target pcx_decode_bench catalogue_scan_bench putline_bench show_picture_bench convert_bench colour_bench
"$build/bin/pcx_decode_bench" "$@"
"$build/bin/catalogue_scan_bench" "$@"
"$build/bin/putline_bench"
"$build/bin/show_picture_bench" "$@"
"$build/bin/convert_bench" "$@"
"$build/bin/colour_bench" "$@"
