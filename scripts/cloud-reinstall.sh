#!/usr/bin/env bash
# Cloud save, headless, end to end: the local game server, a first install that wins levels by automatic
# play, and a reinstall on the same device (a fresh data folder that keeps only the attribution device id)
# that starts at the first install's level. Usage: scripts/cloud-reinstall.sh [LEVELS] [PORT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
levels=${1:-3}
port=${2:-8797}
"$root/scripts/build.sh" default >&2
cmake --build --preset default --target gameserver >&2
work=$(mktemp -d /tmp/tolpa-cloud-XXXXXX)
"$root/build/tools/gameserver/gameserver" --port "$port" --db "$work/server.sqlite" >"$work/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
sleep 0.5
game=("$root/build/tolpa" --headless --cloud-save --server "http://127.0.0.1:$port")

echo "first install: $levels levels of automatic play in $work/first"
"${game[@]}" --data-dir "$work/first" --dev --auto-play "$levels" --seconds $((10 + 6 * levels)) 2>/dev/null |
  grep -E '^event: level_complete' || true

echo "reinstall: $work/again keeps only attribution_device_id"
mkdir -p "$work/again"
cp "$work/first/attribution_device_id" "$work/again/"
"${game[@]}" --data-dir "$work/again" --seconds 7 2>/dev/null | grep -E '^event: (home_path|level_start)'
echo "server requests:"
cat "$work/server.log"
