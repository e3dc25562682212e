#!/usr/bin/env bash
# Whole-process comparison: `orvanta --list todo FILE` against Taskwarrior's `task next` on the
# same generated items (10,000 and 50,000). Installs Taskwarrior for this benchmark only.
# Prints medians of several runs, peak memory and the ratios. Taskwarrior gets the same facts:
# the outline path as project, context and tags as tags, due dates, appointments, notes as
# annotations and the dependencies on previous items (see generate.py).
# Usage: bench/run_cli_vs_taskwarrior.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-5}
if ! command -v task >/dev/null; then
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get install -y -qq taskwarrior >/dev/null
fi
cmake --build "$build" --target orvanta >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"

# median_ms CMD...: runs the command $runs times, prints the median wall time in ms.
median_ms() {
    local times=()
    for _ in $(seq "$runs"); do
        local s e
        s=$(date +%s%N); "$@" >/dev/null 2>&1; e=$(date +%s%N)
        times+=($(( (e - s) / 1000000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}
peak_kb() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1; }

for n in 10000 50000; do
    data="$work/data-$n.orv"; json="$work/data-$n.json"; twdata="$work/task-$n"
    python3 "$root/bench/generate.py" "$n" "$data" --taskwarrior "$json"
    mkdir -p "$twdata"
    tw=(task rc:/dev/null rc.data.location="$twdata" rc.confirmation=off rc.hooks=off
        rc.verbose=nothing rc.gc=off rc.recurrence=off)
    "${tw[@]}" import "$json" >/dev/null 2>&1
    orv=(env LC_ALL=cs_CZ.UTF-8 "$build/orvanta" --list todo "$data")
    o=$(median_ms "${orv[@]}"); t=$(median_ms "${tw[@]}" next)
    om=$(peak_kb "${orv[@]}"); tm=$(peak_kb "${tw[@]}" next)
    rows=$("${orv[@]}" | wc -l)
    echo "n=$n orvanta --list todo: median ${o} ms, peak ${om} KB, ${rows} rows"
    echo "n=$n task next:           median ${t} ms, peak ${tm} KB"
    awk -v o="$o" -v t="$t" -v om="$om" -v tm="$tm" -v n="$n" 'BEGIN {
        printf "n=%d speed ratio (task / orvanta): %.1f; memory ratio (task / orvanta): %.2f\n",
               n, t / o, tm / om }'
done
