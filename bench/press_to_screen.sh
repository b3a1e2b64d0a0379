#!/usr/bin/env bash
# End to end, as a user sees it: a real press sent through the X server
# (XTest) until the chart's pixels change on the screen, in the real program
# under Xvfb. Times a press on Orion's marker (overview -> detail chart) and
# on 「北天再表示」 (detail chart -> overview), in turn; one warm-up pair of
# each is not counted. Prints medians and minimums.
#
#   bash bench/press_to_screen.sh [build folder] [runs]      (defaults: build, 15)
# Needs the build's lumivexmenu, tests/ui_probe (where to press) and
# bench/press_to_screen (or LUMIVEX_PRESS_TOOL naming another build's).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-15}"
# The measuring tool does not depend on the program: another build's will do.
tool="${LUMIVEX_PRESS_TOOL:-$build/bench/press_to_screen}"

if [ -z "${LUMIVEX_PRESS_IN_X:-}" ]; then
  for program in "$build/src/lumivexmenu" "$build/tests/ui_probe" "$tool"; do
    [ -x "$program" ] || { echo "press_to_screen.sh: $program is not built" >&2; exit 1; }
  done
  command -v xvfb-run >/dev/null || { echo "press_to_screen.sh: xvfb-run is missing (apt install xvfb)" >&2; exit 1; }
  command -v xdotool >/dev/null || { echo "press_to_screen.sh: xdotool is missing (apt install xdotool)" >&2; exit 1; }
  LUMIVEX_PRESS_IN_X=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$build" "$runs"
fi

work="$(mktemp -d)"
trap 'kill "$viewer" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$root/runtime/Hip.csv" "$work/"
printf 'tool=\n' >"$work/conf.txt"
# The same fonts and DPI for the probe and the window; remembered state stays out.
export QT_FONT_DPI=96 QT_SCALE_FACTOR=1 XDG_CONFIG_HOME="$work/config"
declare -A at
while read -r name x y; do at[$name]="$x $y"; done < <("$build/tests/ui_probe" "$work")

(cd "$work" && QT_QPA_PLATFORM=xcb exec "$build/src/lumivexmenu" >/dev/null 2>&1) &
viewer=$!
window=$(xdotool search --sync --name "簡易Lumivex" | head -1)
sleep 1

press() { "$tool" "$window" $1 $2 "$3"; }
# Orion's marker acts on the press; the detail chart's grid appears at the probe.
# The button acts on the release; the overview comes back at the same probe.
for run in $(seq 0 "$runs"); do
  detail=$(press "${at[orion]}" "${at[detailprobe]}" press)
  sleep 0.3
  overview=$(press "${at[buttonPnDetail]}" "${at[detailprobe]}" release)
  sleep 0.3
  if [ "$run" -gt 0 ]; then
    echo "$detail" >>"$work/detail.txt"
    echo "$overview" >>"$work/overview.txt"
  fi
done

summary() {
  sort -n "$1" | awk -v what="$2" '{v[NR] = $1} END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s: median %.1f ms, min %.1f ms\n", what, m / 1000, v[1] / 1000 }'
}
echo "$runs presses each, Xvfb, press -> the chart's pixels changed on screen"
summary "$work/detail.txt" "Orion's marker -> detail chart"
summary "$work/overview.txt" "北天再表示 -> overview"
