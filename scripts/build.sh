#!/usr/bin/env bash
# Installs missing packages, then configures (once) and builds one preset incrementally.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
"$root/scripts/ensure-deps.sh"
cd "$root"
dir=build
[[ "$preset" != default ]] && dir="build-$preset"
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset"
