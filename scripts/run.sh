#!/usr/bin/env bash
# Builds the viewer and starts it on the bundled data in runtime/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# A Release build of its own: build/ is the tests' (RelWithDebInfo), and
# sharing one folder made each command rebuild everything after the other.
build="$root/build-run"

bash "$root/scripts/install-deps.sh"
source "$root/scripts/build-cache.sh"
cmake -S "$root" -B "$build" "${lumivex_generator[@]}" -DCMAKE_BUILD_TYPE=Release -DLUMIVEX_BENCH=OFF \
  "${lumivex_launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target lumivexmenu make_finder_charts

# Stand-in pictures for the objects, made once from the bundled catalogue.
if [ ! -d "$root/runtime/MessierImage" ]; then
  "$build/tools/make_finder_charts" "$root/runtime/Hip.csv" "$root/runtime/MessierImage"
fi

cd "$root/runtime"
exec "$build/src/lumivexmenu"
