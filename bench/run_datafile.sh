#!/usr/bin/env bash
# Data file benchmark: generates files of several sizes, then times loading and saving them
# through Orvanta's modules next to xmllint's streaming parse of the same file, and reports
# peak memory. Usage: bench/run_datafile.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target bench_datafile >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=cs_CZ.UTF-8 QT_QPA_PLATFORM=offscreen
for n in 10000 50000 100000; do
    f="$work/data-$n.orv"
    python3 "$root/bench/generate.py" "$n" "$f"
    best=999
    for _ in 1 2 3 4 5; do
        s=$(date +%s.%N); xmllint --stream --noout "$f"; e=$(date +%s.%N)
        best=$(echo "$e - $s" | bc -l | awk -v b="$best" '{ print ($1 < b) ? $1 : b }')
    done
    printf 'n=%-6d xmllint --stream best %.1f ms\n' "$n" "$(echo "$best * 1000" | bc -l)"
    /usr/bin/time -f "n=$n peak memory %M KB (whole process, 3 rounds)" \
        "$build/bench/bench_datafile" "$f" 3
done
