#!/usr/bin/env bash
# Builds the viewer and starts it on the bundled data in runtime/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DLUMIVEX_BENCH=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target lumivexmenu make_finder_charts

# Stand-in pictures for the objects, made once from the bundled catalogue.
if [ ! -d "$root/runtime/MessierImage" ]; then
  "$root/build/tools/make_finder_charts" "$root/runtime/Hip.csv" "$root/runtime/MessierImage"
fi

cd "$root/runtime"
exec "$root/build/src/lumivexmenu"
