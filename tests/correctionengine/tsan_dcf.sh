#!/usr/bin/env bash
# The DCF tests (two calls at the same time among them) under ThreadSanitizer, which the project's
# builds do not use: the engine, GoogleTest and DcfTest.cpp compiled with -fsanitize=thread into a
# folder of their own. Usage: tests/correctionengine/tsan_dcf.sh [folder] (default /tmp/jorv-tsan).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-/tmp/jorv-tsan}"
gtest=/usr/src/googletest/googletest
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fsanitize=thread -ffp-contract=off -I"$root/src"
       -I"$root/tests/correctionengine" -I"$gtest/include" -I"$gtest")
for source in "$root"/src/editor/engine/*.cpp "$gtest/src/gtest-all.cc" "$gtest/src/gtest_main.cc" \
              "$root/tests/correctionengine/DcfTest.cpp"; do
  g++ "${flags[@]}" -c "$source" -o "$out/$(basename "$source").o" &
  while [ "$(jobs -r | wc -l)" -ge 2 ]; do wait -n; done
done
wait
g++ -fsanitize=thread "$out"/*.o -o "$out/dcf_tsan" -lpthread
TSAN_OPTIONS=halt_on_error=1 "$out/dcf_tsan"
