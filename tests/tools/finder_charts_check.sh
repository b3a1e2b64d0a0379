#!/usr/bin/env bash
# Runs the finder chart generator and checks what the viewer relies on: one
# 170x170 JPEG for each deep-sky object under the name the object table
# gives, a credit.txt, the same bytes on a second run, and a failing exit
# when the catalogue or the output folder is unusable.
#
#   finder_charts_check.sh <make_finder_charts> <Hip.csv>
set -uo pipefail
shopt -s nullglob

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <make_finder_charts> <Hip.csv>" >&2
    exit 2
fi
generator=$1
catalogue=$2
command -v identify >/dev/null || { echo "FAIL: ImageMagick's identify is needed to decode the pictures" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

expected_names() {
    for n in $(seq 1 110); do printf 'M%03d_icon.jpg\n' "$n"; done
    printf '%s\n' ngc253_icon.jpg ngc1499_icon.jpg ngc2024_icon.jpg ngc2237_icon.jpg ngc3242_icon.jpg ngc4565_icon.jpg
}

# A folder that does not exist yet: the generator makes it.
out=$work/first/MessierImage
status=0
"$generator" "$catalogue" "$out" >"$work/run.log" 2>&1 || status=$?
if [[ $status -ne 0 ]]; then
    cat "$work/run.log" >&2
    fail "generator exited $status"
fi

while read -r name; do
    [[ -f $out/$name ]] || fail "missing $name"
done < <(expected_names)
pictures=("$out"/*.jpg)
[[ ${#pictures[@]} -eq 116 ]] || fail "expected 116 pictures, found ${#pictures[@]}"

# Decoding every picture in full; a nearly white one means nothing was drawn.
declare -A decoded=()
if [[ ${#pictures[@]} -gt 0 ]]; then
    # Any decoder warning (a cut-off or damaged file) makes identify fail.
    identify -regard-warnings -format '%f %m %w %h %[fx:mean]\n' "${pictures[@]}" \
        >"$work/decoded.txt" 2>"$work/decode_errors.txt" ||
        fail "decoding reported: $(sort -u "$work/decode_errors.txt" | head -n 3)"
    while read -r name format width height mean; do
        decoded[$name]="$format $width $height $mean"
    done <"$work/decoded.txt"
fi
for picture in "${pictures[@]}"; do
    name=${picture##*/}
    read -r format width height mean <<<"${decoded[$name]:-none 0 0 1}"
    [[ $format == JPEG && $width == 170 && $height == 170 ]] || fail "$name does not decode as a 170x170 JPEG"
    awk -v m="$mean" 'BEGIN { exit !(m < 0.99) }' || fail "$name looks blank"
done

if [[ -f $out/credit.txt ]]; then
    credit=$(head -n 1 "$out/credit.txt")
    [[ $credit == *ヒッパルコス* ]] || fail "credit.txt's first line does not name the catalogue: '$credit'"
else
    fail "missing credit.txt"
fi

second=$work/second
"$generator" "$catalogue" "$second" >/dev/null 2>&1 || fail "second run failed"
diff -r "$out" "$second" >/dev/null || fail "a second run wrote different bytes"

# Unusable inputs must fail loudly and leave no credit behind.
expect_failure() {
    local what=$1 catalogue_arg=$2 folder_arg=$3
    if "$generator" "$catalogue_arg" "$folder_arg" >/dev/null 2>"$work/err.log"; then
        fail "$what: exited 0"
    elif [[ ! -s $work/err.log ]]; then
        fail "$what: no message"
    fi
    [[ ! -e $folder_arg/credit.txt ]] || fail "$what: wrote credit.txt"
}
printf 'HIP,,,,Vmag,RAdeg,DEdeg\n' >"$work/header_only.csv"
touch "$work/plain_file"
expect_failure "missing catalogue" "$work/no_such.csv" "$work/out_missing"
expect_failure "catalogue is a folder" "$work" "$work/out_folder"
expect_failure "catalogue without stars" "$work/header_only.csv" "$work/out_empty"
expect_failure "output path is a file" "$catalogue" "$work/plain_file"
expect_failure "output folder inside a file" "$catalogue" "$work/plain_file/MessierImage"
# A folder where a picture should go blocks it even for a user who may write anywhere.
mkdir -p "$work/blocked/M050_icon.jpg"
expect_failure "picture cannot be written" "$catalogue" "$work/blocked"

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "finder charts: all checks passed"
