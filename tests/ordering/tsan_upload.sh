#!/usr/bin/env bash
# The page upload's tests (the upload job on its own thread against the local order server, and
# the plain tests of its pieces) under ThreadSanitizer, which the project's builds do not use: the
# ordering tests built with clang and -fsanitize=thread into a folder of their own, then run with
# the suppressions of tests/ordering/tsan.supp (noise inside the uninstrumented Qt libraries).
# Manual; CI does not run it. Usage: tests/ordering/tsan_upload.sh [folder] (default
# <worktree>/build-tsan). The first build takes a while (every library the ordering links).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-$root/build-tsan}"
source "$root/scripts/common.sh"
flags="-fsanitize=thread -fno-omit-frame-pointer -g1"
# g++: clang 16's runtime stops at the clone() that QProcess starts the local server with.
args="-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++"
args+=" -DCMAKE_C_FLAGS_DEBUG=-O1 -DCMAKE_CXX_FLAGS_DEBUG=-O1"
args+=" -DJORV_BUILD_BENCH=OFF -DJORV_UNITY=ON -DJORV_SANITIZE=OFF"
args+=" -DCCACHE_PROGRAM=$root/tests/ordering/tsan_launcher.sh"
# shellcheck disable=SC2086 # the flags are words on purpose
env JORV_BUILD_DIR="$out" JORV_CMAKE_ARGS="$args" CFLAGS="$flags" CXXFLAGS="$flags" \
  LDFLAGS="-fsanitize=thread" "$root/scripts/build" --target test_ordering qtests_ordering -- -j2
jorv_test_fonts_env "$root"
# QProcess forks from a process with threads; the child only runs exec.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$root/tests/ordering/tsan.supp"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/jorv-tsan.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
# ThreadSanitizer needs the address space laid out without randomisation on recent kernels.
run=()
if command -v setarch > /dev/null; then run=(setarch "$(uname -m)" -R); fi
"${run[@]}" "$out/tests/test_ordering" --gtest_filter='Upload*:PageForm*:HttpsConnection*'
"${run[@]}" "$out/tests/qtests_ordering" UploadStepTest
"${run[@]}" "$out/tests/qtests_ordering" UploadStopTest
echo "The upload tests passed under ThreadSanitizer."
