#!/usr/bin/env bash
# Time and peak memory of writing the whole atlas (one PDF, every page) from
# the command line, without a display: `lumivexmenu --atlas`. One warm-up
# run is not counted; prints the medians and the page count.
#
#   bash bench/atlas.sh [build folder] [runs]      (defaults: build, 5)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-5}"
viewer="$build/src/lumivexmenu"

[ -x "$viewer" ] || { echo "atlas.sh: $viewer is not built" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "atlas.sh: /usr/bin/time is missing (apt install time)" >&2; exit 1; }
command -v pdfinfo >/dev/null || { echo "atlas.sh: pdfinfo is missing (apt install poppler-utils)" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR="$scratch"

# One run: prints "<milliseconds> <peak KiB>".
measure() {
  local start end
  rm -f "$scratch/atlas.pdf"
  start=$(date +%s%N)
  if ! (cd "$root/runtime" && env -u DISPLAY -u QT_QPA_PLATFORM \
          /usr/bin/time -v -o "$scratch/time.txt" "$viewer" --atlas "$scratch/atlas.pdf" 2>"$scratch/stderr.txt"); then
    echo "atlas.sh: the atlas was not written:" >&2
    cat "$scratch/stderr.txt" >&2
    exit 1
  fi
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000000 )) $(awk -F': ' '/Maximum resident set size/ {print $2}' "$scratch/time.txt")"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

measure >/dev/null
for _ in $(seq "$runs"); do
  measure >>"$scratch/runs.txt"
done
pages=$(pdfinfo "$scratch/atlas.pdf" | awk '/^Pages:/ {print $2}')
bytes=$(stat -c %s "$scratch/atlas.pdf")
ms=$(cut -d' ' -f1 "$scratch/runs.txt" | median)
kib=$(cut -d' ' -f2 "$scratch/runs.txt" | median)

awk -v ms="$ms" -v kib="$kib" -v n="$runs" -v pages="$pages" -v bytes="$bytes" 'BEGIN {
  printf "lumivexmenu --atlas, medians of %d runs, no display\n", n
  printf "pages %d, file %.1f MiB\n", pages, bytes / 1048576
  printf "time %.2f s (budget 10), peak RSS %.1f MiB (budget 300)\n", ms / 1000, kib / 1024
}'
