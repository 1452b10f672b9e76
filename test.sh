#!/usr/bin/env bash
# Builds the game and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/build.sh" default
cd "$root"
ctest --preset default "$@"
