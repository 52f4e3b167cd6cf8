#!/usr/bin/env bash
# libFuzzer targets of fuzz/ in build-fuzz/ (clang with libFuzzer, ASan and UBSan).
#   tools/fuzz.sh            a smoke run of 5 s per target
#   tools/fuzz.sh RUNS [J] [TARGET...]
#                            RUNS executions per target (all, or those named), spread over J
#                            processes (default 4)
# A target's own libFuzzer flags, if any, are in fuzz/TARGET.flags (one line).
# Without clang's libFuzzer it says so and does nothing. New inputs go to a scratch folder;
# the committed corpora in fuzz/corpus/ are only read.
set -euo pipefail
TOBBEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$TOBBEL_ROOT/build-fuzz"
runs=${1:-}
jobs=${2:-4}
shift $(($# > 2 ? 2 : $#))

if ! command -v clang++ >/dev/null 2>&1 ||
    ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    echo "fuzz: clang with libFuzzer is not installed; fuzzing skipped"
    exit 0
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$TOBBEL_ROOT" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTOBBEL_FUZZ=ON \
        -DTOBBEL_TESTS=OFF -DTOBBEL_BENCH=OFF -DTOBBEL_WERROR=ON >/dev/null
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in "$TOBBEL_ROOT"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"

scratch=$(mktemp -d -t tobbel-fuzz-run-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
status=0
for target in "${targets[@]}"; do
    corpus="$TOBBEL_ROOT/fuzz/corpus/$target"
    flags=()
    if [ -f "$TOBBEL_ROOT/fuzz/$target.flags" ]; then read -r -a flags <"$TOBBEL_ROOT/fuzz/$target.flags"; fi
    mkdir -p "$scratch/$target" "$corpus"
    if [ -z "$runs" ]; then
        if ! (cd "$scratch" && "$build/fuzz/$target" "${flags[@]}" -max_total_time=5 -print_final_stats=1 \
            "$scratch/$target" "$corpus" >"$scratch/$target.log" 2>&1); then
            echo "fuzz: $target found a fault:" >&2
            tail -n 60 "$scratch/$target.log" >&2
            status=1
            continue
        fi
        echo "fuzz: $target $(grep -E '^#[0-9]+.*DONE' "$scratch/$target.log" | tail -n 1)"
    else
        per=$(( (runs + jobs - 1) / jobs ))
        pids=()
        for j in $(seq 1 "$jobs"); do
            (cd "$scratch" && "$build/fuzz/$target" "${flags[@]}" -runs="$per" -seed="$j" -print_final_stats=1 \
                "$scratch/$target" "$corpus" >"$scratch/$target-$j.log" 2>&1) &
            pids+=($!)
        done
        for j in "${!pids[@]}"; do
            if ! wait "${pids[$j]}"; then
                echo "fuzz: $target found a fault:" >&2
                tail -n 60 "$scratch/$target-$((j + 1)).log" >&2
                status=1
            fi
        done
        awk -v t="$target" '/stat::number_of_executed_units/ { n += $2 } /stat::average_exec_per_sec/ { r += $2 }
            END { printf "fuzz: %s %d executions, %d per second together\n", t, n, r }' "$scratch/$target"-*.log
        grep -h "DONE" "$scratch/$target"-*.log | sed "s/^/fuzz: $target /"
    fi
done
exit $status
