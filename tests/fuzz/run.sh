#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time.
#   bash tests/fuzz/run.sh [seconds-per-target] [target ...]
# Targets: settings_file catalogue dotenv openai_reply gemini_reply safe_text (all by
# default). The committed seeds in tests/fuzz/corpus/ are copied into the
# build folder, so a run never changes them; inputs that crash or hang land
# in build-fuzz/findings/<target>/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${LUMIVEX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(settings_file catalogue dotenv openai_reply gemini_reply safe_text)

missing=()
for p in clang libclang-rt-dev cmake qt6-base-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DLUMIVEX_FUZZ=ON -DBUILD_TESTING=OFF -DLUMIVEX_BENCH=OFF >/dev/null
if ! cmake --build "$build" -j"$(nproc)" --target $(printf '%s_fuzz ' "${targets[@]}") >"$build/fuzz-build.log" 2>&1; then
  cat "$build/fuzz-build.log" >&2
  exit 1
fi

failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  cp -n "$root/tests/fuzz/corpus/$target/"* "$corpus/" 2>/dev/null || true
  dict=()
  [ -f "$root/tests/fuzz/$target.dict" ] && dict=(-dict="$root/tests/fuzz/$target.dict")
  echo "== $target: ${seconds} s"
  if ! "$build/tests/fuzz/${target}_fuzz" "$corpus" "${dict[@]}" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$findings/" -print_final_stats=1 2>"$build/findings/$target.log"; then
    failed+=("$target")
  fi
  grep -E '^#[0-9]+\s+DONE|stat::number_of_executed_units|stat::peak_rss_mb' "$build/findings/$target.log" || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${failed[*]} (see $build/findings/)" >&2
  exit 1
fi
echo "no findings"
