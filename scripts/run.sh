#!/usr/bin/env bash
# Installs what is missing, builds and starts Orvanta. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "${ORVANTA_BUILD_DIR:-$root/build}/orvanta" "$@"
