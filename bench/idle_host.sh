#!/usr/bin/env bash
# The host's idle cost on the real clock against a 60 Hz C++ loop that sleeps between frames.
#
#   bench/idle_host.sh [BUILD_DIR] [REPETITIONS] [SECONDS]
#
# Each repetition runs the client (`stalwyn` with the bundled sample content and a scratch data
# folder) until it has settled after its first update, then measures the CPU time of all its
# threads over SECONDS of idle frames; then it runs build/bench/bench_idle_loop for the same time
# and measures it the same way. Both pace 60 frames a second and sleep between frames, so the
# measure takes in the frame pacing, the sleep and the wake and what runs cold after the sleep.
# Repetitions interleave the two; the medians and their ratio are printed last.
set -euo pipefail
build=${1:-build/release}
reps=${2:-5}
seconds=${3:-8}
settle=3
host="$build/app/stalwyn"
loop="$build/bench/bench_idle_loop"
[[ -x $host && -x $loop ]] || { echo "idle_host: build $host and $loop first" >&2; exit 2; }

# CPU nanoseconds of every thread of a process (first field of each task's schedstat).
cpu_ns() {
    local total=0 t
    for t in /proc/"$1"/task/*/schedstat; do
        read -r ns _ < "$t" 2>/dev/null || continue
        total=$((total + ns))
    done
    echo "$total"
}

# CPU seconds per second of a running process over $seconds, after $2 seconds of settling.
measure() {
    local pid=$1 wait=$2 a b t0 t1
    sleep "$wait"
    a=$(cpu_ns "$pid"); t0=$(date +%s%N)
    sleep "$seconds"
    b=$(cpu_ns "$pid"); t1=$(date +%s%N)
    awk -v c=$((b - a)) -v w=$((t1 - t0)) 'BEGIN { printf "%.6f", c / w }'
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
hosts=() loops=()
for ((r = 1; r <= reps; ++r)); do
    log="$scratch/host.log"
    frames=$(( (settle + seconds + 60) * 60 ))
    "$host" --data "$scratch/data" --frames "$frames" --quiet > "$log" 2>&1 &
    pid=$!
    # Up to 60 s for start-up (the sample content's update and first scene).
    for ((i = 0; i < 600; ++i)); do
        grep -q "first update" "$log" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; echo "idle_host: the client exited" >&2; exit 1; }
        sleep 0.1
    done
    h=$(measure "$pid" "$settle")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    "$loop" $((seconds + 2)) > /dev/null &
    lpid=$!
    l=$(measure "$lpid" 1)
    wait "$lpid" || true
    echo "repetition $r: host $h CPU-s/s, loop $l CPU-s/s"
    hosts+=("$h") loops+=("$l")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mh=$(median "${hosts[@]}")
ml=$(median "${loops[@]}")
awk -v h="$mh" -v l="$ml" 'BEGIN { printf "median: host %.6f CPU-s/s (%.1f us a frame), loop %.6f CPU-s/s (%.1f us a frame), ratio %.2f\n", h, h * 1e6 / 60, l, l * 1e6 / 60, h / l }'
