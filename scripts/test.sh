#!/usr/bin/env bash
# Builds everything and runs every test: unit, widget (offscreen) and the
# real program under Xvfb. With LUMIVEX_SHUFFLE_SEED set, each test program
# runs whole in one process, its cases shuffled with that seed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMIVEX_BUILD_DIR:-$root/build}"

bash "$root/scripts/install-deps.sh"
source "$root/scripts/build-cache.sh"
# Read only by a sanitizer build (LUMIVEX_SANITIZE=ON); an ordinary build ignores them.
# The build runs the test programs too, to list their tests.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# Benchmarks are measurements, not tests: they are built on request only.
# Line tables (-g1) are all a test failure's stack needs, and build faster than full debug information.
cmake -S "$root" -B "$build" "${lumivex_generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVEX_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  "${lumivex_launcher[@]}" ${LUMIVEX_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
if [ -n "${LUMIVEX_SHUFFLE_SEED:-}" ]; then
  # Each test program whole, in one process, its cases shuffled; then the
  # tests that are not GoogleTest programs (the real window under Xvfb, the tools).
  bash "$root/scripts/test-shuffled.sh" "$build" "$LUMIVEX_SHUFFLE_SEED"
  cd "$build"
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 -R '^(ui|tools)\.' "$@"
else
  cd "$build"
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@"
fi
