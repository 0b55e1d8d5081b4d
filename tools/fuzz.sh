#!/usr/bin/env bash
# tools/fuzz.sh NAME [SECONDS]: builds the libFuzzer target tests/**/NAME_fuzz.cpp with clang in
# build-fuzz and runs it for SECONDS (default 180) on its committed seeds, the folder
# NAME_corpus next to the target when there is one. New inputs go to build-fuzz/corpus/NAME,
# which later runs start from as well; a crash leaves its input in build-fuzz/crashes/NAME.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?"usage: tools/fuzz.sh NAME [SECONDS] (NAME of tests/**/NAME_fuzz.cpp)"}
seconds=${2:-180}
source=$(find tests -name "${name}_fuzz.cpp" | head -n 1)
[ -n "$source" ] || { echo "no target tests/**/${name}_fuzz.cpp" >&2; exit 2; }
cmake -S . -B build-fuzz -G Ninja -DVEMO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_COMPILER=clang -DVEMO_QT=OFF -DVEMO_TESTS=OFF -DVEMO_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "${JOBS:-6}" --target "fuzz_${name}_fuzz"
work=build-fuzz/corpus/$name
crashes=build-fuzz/crashes/$name
mkdir -p "$work" "$crashes"
seeds=()
[ -d "$(dirname "$source")/${name}_corpus" ] && seeds+=("$(dirname "$source")/${name}_corpus")
exec "build-fuzz/tests/fuzz_${name}_fuzz" -max_total_time="$seconds" \
    -artifact_prefix="$crashes/" "$work" "${seeds[@]}"
