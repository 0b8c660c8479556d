#!/usr/bin/env bash
# Formats the tracked C++ sources with .clang-format (clang-format 14, the
# Debian 12 one). With --check nothing is written: the files that would change
# are listed and the exit status is 1 when there are any.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tool=${CLANG_FORMAT:-clang-format}
mode=apply
case "${1:-}" in
  "") ;;
  --check) mode=check ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.hpp' '*.h')
if [ "$mode" = apply ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "${JOBS:-3}" "$tool" -i --style=file
  exit 0
fi
changed=0
for file in "${files[@]}"; do
  if ! "$tool" --style=file "$file" | cmp -s - "$file"; then
    echo "$file"
    changed=1
  fi
done
exit "$changed"
