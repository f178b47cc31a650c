# Shared by the build, test and fuzz scripts (sourced, not run).

# The compiler cache lives in the per-user cache folder, outside every checkout, so that a second
# run on the same machine (another clone, a clean build) finds the objects of the first.
# CCACHE_DIR overrides it.
jorv_compiler_cache() {
  local root="$1"
  export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/jorv/ccache}"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
  # Paths below the checkout are hashed relative to it, so every build folder of a checkout
  # shares the cache. A precompiled header holds absolute paths: sources that use one hit the
  # cache only from a checkout in the same place (a CI runner's usual case).
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  # What precompiled headers need to be cached and used from the cache.
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
}

# The cmake arguments of the instrumented build: clang with AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer's coverage, optimised lightly (what the sanitizers and
# libFuzzer run well with), line tables only. Every test and every fuzz target comes from it.
jorv_instrumented_args() {
  local clang=clang-16 clangxx=clang++-16
  echo "-DJORV_SANITIZE=ON -DJORV_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug" \
       "-DCMAKE_C_COMPILER=$clang -DCMAKE_CXX_COMPILER=$clangxx" \
       "-DCMAKE_C_FLAGS_DEBUG=-O1 -DCMAKE_CXX_FLAGS_DEBUG=-O1 -DJORV_DEBUG_INFO=lines" \
       "-DJORV_WERROR=${JORV_WERROR:-OFF} -DJORV_UNITY=ON"
}

# phase <name> <command...>: runs the command and records its wall time and the processor time
# (user + system) of everything it started; jorv_phase_report prints the table.
JORV_PHASES=()
JORV_TIMES_FILE="$(mktemp)"
# Sets JORV_CPU to the processor seconds of every finished child of this shell. `times` runs in
# this shell (a command substitution would count a fresh subshell's children instead).
jorv_cpu_seconds() {
  times >"$JORV_TIMES_FILE"
  JORV_CPU="$(tail -n 1 "$JORV_TIMES_FILE" | awk '{ split($1, u, "m"); split($2, s, "m");
    sub("s", "", u[2]); sub("s", "", s[2]); printf "%.1f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }')"
}
phase() {
  local name="$1"
  shift
  echo "== $name"
  local t0 c0 t1 c1
  t0="$(date +%s.%N)"
  jorv_cpu_seconds
  c0="$JORV_CPU"
  "$@"
  t1="$(date +%s.%N)"
  jorv_cpu_seconds
  c1="$JORV_CPU"
  JORV_PHASES+=("$(awk -v n="$name" -v t0="$t0" -v t1="$t1" -v c0="$c0" -v c1="$c1" \
    'BEGIN { printf "%-28s %8.0f s %10.1f min", n, t1 - t0, (c1 - c0) / 60 }')")
}
jorv_phase_report() {
  echo "== Time per phase (wall, processor time of its processes)"
  printf '%s\n' "${JORV_PHASES[@]}"
}

# What the instrumented programs read at run time: LeakSanitizer's list of leaks in system
# libraries, a stop at the first undefined behaviour, and clang 16's symboliser for the traces.
jorv_sanitizer_env() {
  local root="$1"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  if [ -x /usr/lib/llvm-16/bin/llvm-symbolizer ]; then
    export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-/usr/lib/llvm-16/bin/llvm-symbolizer}"
  fi
}

# The fonts every test process draws with: only those the set-up installs (the test harness sets
# the same for each test executable; this covers the scripts and tools the tests start).
jorv_test_fonts_env() {
  local root="$1"
  export FONTCONFIG_FILE="$root/tests/support/fonts.conf"
}
