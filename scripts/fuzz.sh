#!/usr/bin/env bash
# Builds the coverage-guided fuzzers with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them for as long as asked, one process and one core each,
# outside the test suite. Installs clang and its fuzzing runtime when they are missing.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS defaults to 3600; TARGET is any of saved_form dispatch bytelength popup edits qt
# qt_delegate browser typing (default: all but typing). The browser target is web/fuzz/run.mjs in
# headless Chromium: random runs of keys, a phone's input, compositions, pastes, code writes and
# the calendar; a failing run is written to build/fuzz-runs/browser/findings/, replayable as a seed
# of web/fuzz/seeds. Each libFuzzer target keeps what it learns in
# build/fuzz-runs/<target>/corpus (the committed seeds are only read), its log in
# build/fuzz-runs/<target>/log and any finding in build/fuzz-runs/<target>/crash-*. The qt target
# (the Qt widget driver) and the qt_delegate target (the item views' driver) are built with gcc's
# AddressSanitizer and UndefinedBehaviorSanitizer and run offscreen on seeded random inputs, with
# leak detection and no suppression of Qt's; a finding ends its log with the input in hex, or (a
# sanitizer's report) leaves the input in build/fuzz-runs/<target>/input-N.
# FUZZ_WORKERS (default 1) runs that many processes of each target. The runs go to the
# background; the script prints where.
set -euo pipefail

cd "$(dirname "$0")/.."
seconds=${1:-3600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(saved_form dispatch bytelength popup edits qt qt_delegate browser)
workers=${FUZZ_WORKERS:-1}
fuzzers=()
qtdrivers=()
for target in "${targets[@]}"; do
  case "$target" in
    qt | qt_delegate) qtdrivers+=("$target") ;;
    browser) ;;
    *) fuzzers+=("$target") ;;
  esac
done

packages=(clang-14 libclang-rt-14-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ] && [ ${#fuzzers[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build/libfuzzer
if [ ${#fuzzers[@]} -gt 0 ]; then
  cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAMLOR_LIBFUZZER=ON -DTAMLOR_QT=OFF -DTAMLOR_BENCH=OFF >/dev/null
  cmake --build "$build" -j "${JOBS:-4}" --target "${fuzzers[@]/#/tamlor_fuzz_}"
fi

for target in "${fuzzers[@]}"; do
  run=build/fuzz-runs/$target
  mkdir -p "$run/corpus"
  seeds=fuzz/seeds/$target
  [ "$target" = typing ] && seeds=fuzz/corpus
  cp "$build/fuzz/tamlor_fuzz_$target" "$run/"
  # Several workers share one corpus in libFuzzer's fork mode and go on past a finding, which
  # stays in the run's folder as its crash-*, timeout-* or oom-* file.
  parallel=()
  [ "$workers" -gt 1 ] && parallel=(-fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  (cd "$run" && nohup ./"tamlor_fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 \
     -print_final_stats=1 "${parallel[@]}" corpus "../../../$seeds" >log 2>&1 &)
  echo "$target: build/fuzz-runs/$target/log"
done

# The Qt drivers: the sanitized gcc build, seeded random inputs for the time given.
if [ ${#qtdrivers[@]} -gt 0 ]; then
  qtbuild=build/fuzz-qt
  cmake -S . -B "$qtbuild" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMLOR_SANITIZE=ON -DTAMLOR_BENCH=OFF >/dev/null
  replays=()
  for target in "${qtdrivers[@]}"; do replays+=("tamlor_fuzz_${target}_replay"); done
  cmake --build "$qtbuild" -j "${JOBS:-4}" --target "${replays[@]}"
  seed=$(date +%s)
  for target in "${qtdrivers[@]}"; do
    run=build/fuzz-runs/$target
    mkdir -p "$run"
    cp "$qtbuild/fuzz/tamlor_fuzz_${target}_replay" "$run/"
    maxsize=512
    [ "$target" = qt_delegate ] && maxsize=256
    for ((worker = 0; worker < workers; ++worker)); do
      (cd "$run" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=../../../fuzz/lsan.supp \
         nohup ./tamlor_fuzz_${target}_replay --corpus ../../../fuzz/seeds/$target \
         --seconds "$seconds" --seed $((seed + worker)) --max-size "$maxsize" --save-current "input-$worker" \
         >"log-$worker" 2>&1 &)
      echo "$target: build/fuzz-runs/$target/log-$worker (seed $((seed + worker)))"
    done
  done
fi

if printf '%s\n' "${targets[@]}" | grep -qx browser; then
  bash scripts/web.sh build/release build/web "${JOBS:-4}" >/dev/null
  bash scripts/web-deps.sh build/web/node
  run=build/fuzz-runs/browser
  mkdir -p "$run"
  (nohup node web/fuzz/run.mjs build/web "$seconds" "$run/findings" >"$run/log" 2>&1 &)
  echo "browser: build/fuzz-runs/browser/log"
fi
