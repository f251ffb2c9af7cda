#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the hex editor on the given files.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh" "$here/build"
cmake --build "$here/build" --target corvane radixer flipwise 2>/dev/null ||
  cmake --build "$here/build"
if [ ! -x "$here/build/bin/corvane" ]; then
  echo "The editor is not built yet (build/bin/corvane is missing)." >&2
  exit 1
fi
exec "$here/build/bin/corvane" "$@"
