#!/usr/bin/env bash
# Builds the game if needed and runs it with the given arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/build.sh" default >&2
exec "$root/build/tolpa" "$@"
