#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless, twice: in build/ (or
# $ORVANTA_BUILD_DIR) as the program ships, and in build-asan/ (or $ORVANTA_SANITIZE_BUILD_DIR)
# under AddressSanitizer and UndefinedBehaviorSanitizer. Fails when either run fails.
# Arguments go to both ctest runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

status=0
"$root/scripts/build.sh"
(cd "${ORVANTA_BUILD_DIR:-$root/build}" &&
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@") || status=1

# The sanitizer run (run-time options per test: cmake/Sanitizers.cmake), without benchmarks.
sanitize_dir=${ORVANTA_SANITIZE_BUILD_DIR:-$root/build-asan}
ORVANTA_BUILD_DIR=$sanitize_dir "$root/scripts/build.sh" -DORVANTA_SANITIZE=ON \
    -DORVANTA_BUILD_BENCH=OFF
(cd "$sanitize_dir" &&
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@") || status=1

[ "$status" -eq 0 ] && echo "test.sh: both runs passed" || echo "test.sh: a run failed" >&2
exit "$status"
