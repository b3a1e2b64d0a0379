#!/usr/bin/env bash
# Runs each test program of a built tree whole, in one process, its cases in
# a shuffled order: a test that leans on what an earlier one left behind
# fails here. Usage: test-shuffled.sh [build folder] [seed]; the seed (1 to
# 99999) is random unless given and is printed, to run the same order again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
seed="${2:-$((RANDOM % 99999 + 1))}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export QT_QPA_PLATFORM=offscreen

programs=(tests/unit_tests tests/render_tests tests/gui_tests tests/sky/sky_tests tests/telescope/telescope_tests)
echo "shuffled with seed $seed" >&2
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
run() {
  local program="$1" log="$logs/$(basename "$1").log"
  # A program runs in its own folder, as CTest runs it.
  # A program that hangs is stopped, as CTest would stop it.
  if (cd "$build/$(dirname "$program")" && timeout 1500 "./$(basename "$program")" --gtest_shuffle \
      --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1); then
    echo "passed: $program" >&2
  else
    echo "FAILED: $program (seed $seed)" >&2
    cat "$log" >&2
    return 1
  fi
}
export -f run
export build seed logs
printf '%s\n' "${programs[@]}" | xargs -P 2 -I{} bash -c 'run {}'
