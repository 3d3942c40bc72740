#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the biology rules with libFuzzer (clang), each target against its own plain reference.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
# Any finding (a differing answer, a crash, a sanitizer report) fails the script; the input that
# found it is left in build-fuzz/ as crash-* for replay: build-fuzz/fuzz_<target> <file>.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
out=${GENOLYS_FUZZ_BUILD:-$here/build-fuzz}

# clang and its sanitizer runtimes are needed here only, not by the normal build.
"$here/scripts/install-packages.sh" fuzz clang libclang-rt-14-dev

mkdir -p "$out"
cd "$out"
for target in sequences genetic_code alleles; do
  clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$here" "$here/fuzz/fuzz_$target.cpp" "$here"/biology/*.cpp -o "fuzz_$target"
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  rm -rf "corpus_$target" && mkdir "corpus_$target"
  echo "fuzz: $target for ${seconds}s"
  ./"fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    "corpus_$target" "$here/fuzz/corpus/$target" 2>"fuzz_$target.log" || {
    tail -40 "fuzz_$target.log"
    echo "fuzz: $target FAILED (see $out/fuzz_$target.log)"
    exit 1
  }
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "fuzz_$target.log" | sed "s/^/fuzz: $target /"
done
