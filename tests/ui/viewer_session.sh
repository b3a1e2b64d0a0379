#!/usr/bin/env bash
# Drives the real program in an Xvfb display with real clicks: Orion's marker
# opens the detail chart, M42's marker there fills the panel, "北天再表示"
# brings the overview back, "終了" ends the program with status 0.
set -euo pipefail
program="$1" probe="$2" runtime="$3" charts="${4:-}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$runtime/Hip.csv" "$work/"
printf 'tool=\n' > "$work/conf.txt"
if [ -n "$charts" ]; then
  "$charts" "$work/Hip.csv" "$work/MessierImage" >/dev/null
fi

# The same fonts and DPI for the probe and the real window, and a config
# folder of its own: the user's remembered window size and view stay out.
export QT_FONT_DPI=96 QT_SCALE_FACTOR=1 XDG_CONFIG_HOME="$work/config"
declare -A at
while read -r name x y; do at[$name]="$x $y"; done < <("$probe" "$work")

cat > "$work/session.sh" <<SESSION
set -euo pipefail
cd "$work"
QT_QPA_PLATFORM=xcb "$program" > "$work/stdout.txt" 2> "$work/stderr.txt" &
pid=\$!
win=\$(xdotool search --sync --name "簡易Lumivex" | head -1)
sleep 1
click() { xdotool mousemove --window "\$win" \$1 \$2 click 1; sleep 0.7; }
pixel() {
  import -window root "$work/shot.png"
  local ox oy
  eval "\$(xdotool getwindowgeometry --shell "\$win")"
  convert "$work/shot.png" -format "%[hex:p{\$((X + \$1)),\$((Y + \$2))}]" info:
}
mean_of() {  # mean brightness of a 40x40 box at a window point, 0..1
  import -window root "$work/shot.png"
  eval "\$(xdotool getwindowgeometry --shell "\$win")"
  convert "$work/shot.png" -crop 40x40+\$((X + \$1 - 20))+\$((Y + \$2 - 20)) -colorspace gray -format "%[fx:mean]" info:
}
expect() { if [ "\$1" != "\$2" ]; then echo "FAIL: \$3: got \$1, want \$2"; kill \$pid; exit 1; fi; echo "ok: \$3"; }

expect "\$(pixel ${at[overviewprobe]})" "FFFFFF" "overview is shown"
click ${at[orion]}
expect "\$(pixel ${at[detailprobe]} | grep -qv FFFFFF && echo drawn)" "drawn" "Orion's marker opens the detail chart (its grid line)"
expect "\$(awk 'BEGIN{print (\$(mean_of ${at[textM]}) < 0.99) ? "text" : "empty"}')" "text" "the names panel is written"
if [ -n "$charts" ]; then
  click ${at[m42detail]}
  expect "\$(awk 'BEGIN{print (\$(mean_of ${at[canvasM]}) < 0.98) ? "picture" : "blank"}')" "picture" "M42 shows its picture"
fi
click ${at[buttonPnDetail]}
expect "\$(pixel ${at[overviewprobe]})" "FFFFFF" "北天再表示 brings the overview back"
click ${at[buttonx]}
status=0
wait \$pid || status=\$?
expect "\$status" "0" "終了 ends the program with status 0"
SESSION

xvfb-run -a -s "-screen 0 1400x900x24" bash "$work/session.sh"
if [ -s "$work/stderr.txt" ] && grep -v -e "^QStandardPaths" -e "XDG_RUNTIME_DIR" "$work/stderr.txt"; then
  echo "FAIL: unexpected output on stderr"; exit 1
fi
