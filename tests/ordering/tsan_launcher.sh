#!/usr/bin/env bash
# The compiler launcher of tsan_upload.sh. The effects library holds functions built for several
# vector units, whose resolvers the loader runs before ThreadSanitizer has started; its sources are
# built without the sanitizer's function entry hooks (their memory accesses stay checked).
extra=()
for argument in "$@"; do
  case "$argument" in
    */src/effects/*) extra=(--param tsan-instrument-func-entry-exit=0); break ;;
  esac
done
if command -v ccache > /dev/null; then exec ccache "$@" "${extra[@]}"; fi
exec "$@" "${extra[@]}"
