#!/bin/sh
# The game in a real X11 window, as the budgets are measured: a virtual X server (Xvfb, no GPU, so
# OpenGL would be a software rasteriser), the release build, a data folder of its own.
#
#   bench/window_bench.sh [GAME]        GAME defaults to build/release/catnip-cascade
#
# Prints, for the main menu and for level 1-1: the time to the first drawn frame (median of 5
# starts, from the game's --stats), the CPU used on the still screen over IDLE_SECONDS (30) as a
# share of one core, the peak resident memory, and how long quitting takes. DISPLAY_NUMBER (97)
# chooses the virtual display. Without Xvfb it says so and exits with 2.
set -eu

GAME=${1:-build/release/catnip-cascade}
IDLE_SECONDS=${IDLE_SECONDS:-30}
DISPLAY_NUMBER=${DISPLAY_NUMBER:-97}

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is not installed (apt-get install xvfb); no window figures" >&2
    exit 2
fi
[ -x "$GAME" ] || { echo "No game at $GAME: run make release first" >&2; exit 2; }

DATA=$(mktemp -d)
Xvfb ":$DISPLAY_NUMBER" -screen 0 1600x2600x24 >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null; rm -rf "$DATA"' EXIT
export DISPLAY=":$DISPLAY_NUMBER"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ] && break; sleep 0.1; done

# Ticks of CPU (user + system) the process has used.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now_ms() { date +%s%3N; }

# A first start makes the saved-progress store; the starts measured find it, as a player's do.
"$GAME" --frames 2 --data-dir "$DATA" >/dev/null 2>&1

measure() {
    name=$1
    shift
    firsts=""
    for _ in 1 2 3 4 5; do
        first=$("$GAME" "$@" --frames 30 --stats --data-dir "$DATA" 2>/dev/null |
                sed -n 's/^Stats: first frame drawn \([0-9.]*\) ms.*/\1/p')
        firsts="$firsts $first"
    done
    median=$(echo "$firsts" | tr ' ' '\n' | sed '/^$/d' | sort -n | sed -n 3p)

    "$GAME" "$@" --stats --data-dir "$DATA" >"$DATA/stats.txt" 2>/dev/null &
    pid=$!
    sleep 3  # the screen settles
    before=$(cpu_ticks $pid)
    sleep "$IDLE_SECONDS"
    after=$(cpu_ticks $pid)
    ticks_per_second=$(getconf CLK_TCK)
    idle=$(awk -v t=$((after - before)) -v s="$IDLE_SECONDS" -v hz="$ticks_per_second" \
               'BEGIN {printf "%.1f", 100 * t / hz / s}')
    peak=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
    threads=$(awk '/Threads/ {print $2}' "/proc/$pid/status")
    start=$(now_ms)
    kill -TERM $pid
    wait $pid || true
    gone=$(( $(now_ms) - start ))
    echo "$name: first frame $median ms (of$firsts), still screen ${idle}% of a core over ${IDLE_SECONDS} s," \
         "peak ${peak} MiB, $threads threads; gone ${gone} ms after SIGTERM (a still screen sees the" \
         "signal when it next wakes, within 1 s; closing itself is the game's last Stats line)"
    sed "s/^/  $name /" "$DATA/stats.txt"
}

measure "menu"
measure "level 1-1" --level 1-1
