#!/usr/bin/env bash
# Start-up time and peak memory of the viewer, from process start until its
# first frame is painted, against a bare Qt window of the same size (the
# floor no Qt program beats). Both run in turn, in the same X server (Xvfb),
# with LUMIVEX_EXIT_AFTER_FIRST_PAINT=1 so that each quits after its first
# paint; one warm-up run of each is not counted. Prints medians. The same bare
# window showing one Japanese text in the viewer's font runs too: how much of
# the difference any Japanese program pays (the budget is against the first).
#
#   bash bench/startup.sh [build folder] [runs]      (defaults: build, 15)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-15}"
viewer="$build/src/lumivexmenu"
bare="$build/bench/bare_qt_window"

if [ -z "${LUMIVEX_STARTUP_IN_X:-}" ]; then
  for program in "$viewer" "$bare"; do
    [ -x "$program" ] || { echo "startup.sh: $program is not built" >&2; exit 1; }
  done
  command -v xvfb-run >/dev/null || { echo "startup.sh: xvfb-run is missing (apt install xvfb)" >&2; exit 1; }
  [ -x /usr/bin/time ] || { echo "startup.sh: /usr/bin/time is missing (apt install time)" >&2; exit 1; }
  LUMIVEX_STARTUP_IN_X=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$build" "$runs"
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# One run of a program and its arguments: prints "<microseconds> <peak KiB>".
measure() {
  local program="$1" start end
  start=$(date +%s%N)
  if ! (cd "$root/runtime" && LUMIVEX_EXIT_AFTER_FIRST_PAINT=1 timeout 60 \
          /usr/bin/time -v -o "$scratch/time.txt" "$@" >/dev/null 2>"$scratch/stderr.txt"); then
    echo "startup.sh: $program did not end cleanly:" >&2
    cat "$scratch/stderr.txt" "$scratch/time.txt" >&2
    exit 1
  fi
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 )) $(awk -F': ' '/Maximum resident set size/ {print $2}' "$scratch/time.txt")"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

measure "$viewer" >/dev/null
measure "$bare" >/dev/null
measure "$bare" ja >/dev/null
for _ in $(seq "$runs"); do
  measure "$viewer" >>"$scratch/viewer.txt"
  measure "$bare" >>"$scratch/bare.txt"
  measure "$bare" ja >>"$scratch/bare_ja.txt"
done

viewer_us=$(cut -d' ' -f1 "$scratch/viewer.txt" | median)
viewer_kib=$(cut -d' ' -f2 "$scratch/viewer.txt" | median)
bare_us=$(cut -d' ' -f1 "$scratch/bare.txt" | median)
bare_kib=$(cut -d' ' -f2 "$scratch/bare.txt" | median)
ja_us=$(cut -d' ' -f1 "$scratch/bare_ja.txt" | median)
ja_kib=$(cut -d' ' -f2 "$scratch/bare_ja.txt" | median)

awk -v vu="$viewer_us" -v vk="$viewer_kib" -v bu="$bare_us" -v bk="$bare_kib" -v ju="$ja_us" -v jk="$ja_kib" \
    -v n="$runs" 'BEGIN {
  printf "medians of %d runs each, Xvfb, until the first frame is painted\n", n
  printf "%-16s %10s %14s\n", "program", "time (ms)", "peak RSS (MiB)"
  printf "%-16s %10.1f %14.1f\n", "bare Qt window", bu / 1000, bk / 1024
  printf "%-16s %10.1f %14.1f\n", "bare, Japanese", ju / 1000, jk / 1024
  printf "%-16s %10.1f %14.1f\n", "lumivexmenu", vu / 1000, vk / 1024
  printf "time ratio %.2f (budget 1.20), extra memory %.1f MiB (budget 12.0)\n", vu / bu, (vk - bk) / 1024
  printf "over the Japanese bare window: time ratio %.2f, extra memory %.1f MiB\n", vu / ju, (vk - jk) / 1024
}'
