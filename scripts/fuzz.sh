#!/usr/bin/env bash
# Builds the coverage-guided fuzzers with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them for as long as asked, one process and one core each,
# outside the test suite. Installs clang and its fuzzing runtime when they are missing.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS defaults to 3600; TARGET is any of saved_form dispatch bytelength popup typing
# (default: all but typing). Each target keeps what it learns in build/fuzz-runs/<target>/corpus
# (the committed seeds are only read), its log in build/fuzz-runs/<target>/log and any finding
# in build/fuzz-runs/<target>/crash-*. The runs go to the background; the script prints where.
set -euo pipefail

cd "$(dirname "$0")/.."
seconds=${1:-3600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(saved_form dispatch bytelength popup)

packages=(clang-14 libclang-rt-14-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build/libfuzzer
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAMLOR_LIBFUZZER=ON -DTAMLOR_QT=OFF -DTAMLOR_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target "${targets[@]/#/tamlor_fuzz_}"

for target in "${targets[@]}"; do
  run=build/fuzz-runs/$target
  mkdir -p "$run/corpus"
  seeds=fuzz/seeds/$target
  [ "$target" = typing ] && seeds=fuzz/corpus
  cp "$build/fuzz/tamlor_fuzz_$target" "$run/"
  (cd "$run" && nohup ./"tamlor_fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 \
     -print_final_stats=1 corpus "../../../$seeds" >log 2>&1 &)
  echo "$target: build/fuzz-runs/$target/log"
done
