#!/bin/bash
# The browser build's checks: it is built (scripts/web.sh), every golden
# journal verifies under node with the lines and exit status the desktop
# build gives, and the game is played in headless Chromium (tests/web/).
# Without root, what cannot be installed is said and its stage skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

if [ "$(id -u)" != 0 ] && ! installed emscripten; then
  echo "web: skipped: the browser build needs Debian's emscripten (install it as root)"
  exit 0
fi
scripts/web.sh

# The same game, bit for bit: each journal replays to the same end.
home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
isolated=(env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state")
failed=0
for journal in tests/replays/*.qrec; do
  expected=${journal%.qrec}.expected
  named=$PWD/$journal   # the same name in both runs' messages
  set +e
  web=$("${isolated[@]}" scripts/web.sh --verify "$named" 2>"$home/web.err"); web_status=$?
  desktop=$(cd build/data && "${isolated[@]}" ../quillory --replay "$named" --verify 2>"$home/desktop.err")
  desktop_status=$?
  set -e
  if [ "$web" != "$(cat "$expected")" ] || [ "$web" != "$desktop" ] || [ $web_status != $desktop_status ] ||
     ! cmp -s "$home/web.err" "$home/desktop.err"; then
    echo "web: $journal verifies otherwise in the browser build (exit $web_status, desktop $desktop_status):" >&2
    diff <(echo "$desktop"; cat "$home/desktop.err") <(echo "$web"; cat "$home/web.err") >&2 || true
    failed=1
  fi
done
[ $failed = 0 ] || exit 1
echo "web: every golden journal verifies in the browser build as on the desktop"

if ! installed chromium; then
  if [ "$(id -u)" != 0 ]; then
    echo "web: browser tests skipped: they need Debian's chromium (install it as root)"
    exit 0
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium >/dev/null
fi
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node --test --test-concurrency=1 tests/web/
