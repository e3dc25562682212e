#!/usr/bin/env bash
# Crash safety of saving: a data file must survive a writer killed at any moment.
#
# Generates a data file of ITEMS items, then RUNS times starts `orvanta --add FILE "line N"`
# (which loads the file, files one line into the Inbox and rewrites the whole file) and kills
# it with SIGKILL after a random delay chosen around the measured save. After every kill
# `orvanta --check FILE` must succeed and report either the old item count or the old count
# plus one. Every CHECK_EVERY runs, and at the end, one add runs to completion: a writer that
# died must not keep later writers out (its lock is recovered) and the file must stay writable.
#
# Usage: bench/crash_safety.sh [RUNS [ITEMS [ORVANTA_BINARY]]]
#        defaults: 300 runs, 20000 items, build/orvanta (use a Release or RelWithDebInfo build)
# Exit code: 0 when every check held, 1 otherwise. Not part of the test suite (it takes
# minutes).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-300}
items=${2:-20000}
bin=${3:-$root/build/orvanta}
check_every=25
[ -x "$bin" ] || { echo "crash_safety: no program at $bin (build it first)" >&2; exit 2; }

work=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
file=$work/data.orv
# The program's settings and everything it might write besides the data file stay here.
mkdir -p "$work/config"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/config LC_ALL=C.UTF-8
orv() { timeout 120 "$bin" --config "$work/config/orvanta.ini" "$@"; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The item count of the file, or nothing when --check fails (its message goes to $work/err).
count() {
    local out
    out=$(orv --check "$file" 2>"$work/err") || return 0
    [[ $out =~ ^Items:\ ([0-9]+)$ ]] && echo "${BASH_REMATCH[1]}"
}

# Whether process $1 has a file of the work folder open other than the data file, its lock
# and the settings: the temporary file of a save (an unnamed "#inode (deleted)" file or a
# named one beside the data file) or a backup being written. One process per look, so that
# watching disturbs the add little.
saving() {
    local line fds
    fds=$(ls -l /proc/"$1"/fd 2>/dev/null) || return 1
    while IFS= read -r line; do
        case $line in
        *" -> $file" | *" -> $file.lock" | *" -> $work/config"*) ;;
        *" -> $work/"*) return 0 ;;
        esac
    done <<<"$fds"
    return 1
}

echo "crash_safety: generating $items items"
python3 "$root/bench/generate.py" "$items" "$file" >/dev/null
old=$(count)
[ -n "$old" ] || { echo "crash_safety: the generated file does not load: $(cat "$work/err")" >&2; exit 1; }

# Measure the load alone (--check) and a whole add, five times each; then watch three adds'
# open files for when their save starts and ends, as parts of the whole add (watching slows
# the add a little, so the parts are applied to the unwatched time). Medians.
loads=() adds=() save_starts=() save_ends=()
for i in 1 2 3 4 5; do
    s=$(now_ms); count >/dev/null; loads+=($(($(now_ms) - s)))
    s=$(now_ms)
    orv --add "$file" "measure $i" >/dev/null 2>&1 || { echo "crash_safety: a plain add failed" >&2; exit 1; }
    adds+=($(($(now_ms) - s)))
done
for i in 1 2 3; do
    s=$(now_ms)
    # Started directly (not through a function or timeout) so that $! is the program.
    "$bin" --config "$work/config/orvanta.ini" --add "$file" "watched $i" >/dev/null 2>&1 &
    pid=$!
    first="" last=""
    while kill -0 "$pid" 2>/dev/null; do
        t=$(($(now_ms) - s))
        if saving "$pid"; then
            [ -n "$first" ] || first=$t
            last=$t
        fi
        [ "$t" -lt 120000 ] || kill -KILL "$pid"
    done
    wait "$pid" || { echo "crash_safety: a watched add failed" >&2; exit 1; }
    total=$(($(now_ms) - s))
    save_starts+=($((${first:-0} * 1000 / total))) save_ends+=($((${last:-0} * 1000 / total)))
done
pid=""
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
load_ms=$(median "${loads[@]}") add_ms=$(median "${adds[@]}")
save_start=$(($(median "${save_starts[@]}") * add_ms / 1000))
save_end=$(($(median "${save_ends[@]}") * add_ms / 1000))
old=$(count)
echo "crash_safety: load ${load_ms} ms, whole add ${add_ms} ms, save from about ${save_start} to ${save_end} ms"

# Kills land at random in a window centred on the save and twice as long: about half of them
# while the new file is written, the others while the items are filed or as the add ends.
if [ "$save_end" -le "$save_start" ]; then # the save was too short to be seen
    save_start=$((load_ms * 9 / 10)) save_end=$add_ms
fi
lo=$((save_start - (save_end - save_start) / 2))
hi=$((save_end + (save_end - save_start) / 2))
[ "$lo" -ge 0 ] || lo=0
echo "crash_safety: $runs runs, kills after $lo..$hi ms"

killed=0 exited=0 during_save=0 before_save=0 after_replace=0 kept_old=0 got_new=0
failures=0 temp_left=0 writable_checks=0
fail() {
    failures=$((failures + 1))
    echo "crash_safety: FAILURE in run $1: $2" >&2
    local keep=${TMPDIR:-/tmp}/crash_safety_failure_$1.orv
    cp "$file" "$keep" 2>/dev/null && echo "crash_safety: the file is kept as $keep" >&2
}
# A complete add after killed ones: it must succeed and add exactly one item.
check_writable() {
    local before after
    before=$(count)
    writable_checks=$((writable_checks + 1))
    if ! orv --add "$file" "completed after run $1" >/dev/null 2>"$work/err"; then
        fail "$1" "an add after killed writers failed: $(cat "$work/err")"
    fi
    after=$(count)
    [ "$after" = "$((before + 1))" ] || fail "$1" "a complete add went from $before to '$after' items"
    old=$after
}

start=$(now_ms)
for ((run = 1; run <= runs; run++)); do
    delay=$((lo + SRANDOM % (hi - lo + 1)))
    inode=$(stat -c %i "$file")
    "$bin" --config "$work/config/orvanta.ini" --add "$file" "line $run" >/dev/null 2>&1 &
    pid=$!
    in_save=0
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    # Stopped first, so that the open files seen are the ones it had when it died.
    if kill -STOP "$pid" 2>/dev/null; then
        if saving "$pid"; then in_save=1; else in_save=0; fi
        kill -KILL "$pid" 2>/dev/null || true
    fi
    status=0
    { wait "$pid" || status=$?; } 2>/dev/null # no "Killed" notice from the shell
    pid=""
    new=$(count)
    if [ "$status" -eq 137 ]; then
        killed=$((killed + 1))
        if [ "$in_save" -eq 1 ]; then
            during_save=$((during_save + 1))
        elif [ "$(stat -c %i "$file")" != "$inode" ]; then
            after_replace=$((after_replace + 1))
        else
            before_save=$((before_save + 1))
        fi
    elif [ "$status" -eq 0 ]; then
        exited=$((exited + 1))
    else
        fail "$run" "the add ended with exit code $status before it was killed"
    fi
    if [ -z "$new" ]; then
        fail "$run" "--check failed after the kill: $(cat "$work/err")"
        break
    elif [ "$new" = "$old" ]; then
        kept_old=$((kept_old + 1))
    elif [ "$new" = "$((old + 1))" ]; then
        got_new=$((got_new + 1))
    else
        fail "$run" "the file holds $new items; expected $old or $((old + 1))"
    fi
    old=$new
    # Named temporary files a killed save may leave behind (unnamed ones vanish with it).
    left=$(find "$work" -maxdepth 1 -name 'data.orv.*' ! -name 'data.orv.lock' | wc -l)
    temp_left=$((temp_left + left))
    [ $((run % check_every)) -ne 0 ] || check_writable "$run"
done
check_writable end
seconds=$((($(now_ms) - start) / 1000))

cat <<EOF
crash_safety summary ($items items, $(stat -c %s "$file") bytes, ${seconds} s)
  runs:                         $((run > runs ? runs : run))
  killed:                       $killed
    during the save:            $during_save (the temporary file was open)
    before the save began:      $before_save
    after the file was replaced: $after_replace
  finished before the kill:     $exited
  outcome old count:            $kept_old
  outcome new count (old + 1):  $got_new
  complete adds afterwards:     $writable_checks (each must add exactly one item)
  temporary files left behind:  $temp_left
  failures:                     $failures
EOF
[ "$failures" -eq 0 ]
