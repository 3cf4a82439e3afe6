#!/bin/bash
# Builds the Debian package and checks it as a player's system sees it:
# lintian, the AppStream metadata and the desktop entry as shipped, then (as
# root) installs it with apt, plays a golden replay from an empty directory
# with a fresh home, and purges it again, leaving nothing of it under /usr.
#   scripts/check-package.sh [BUILD_DIR]     (default build-package/)
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE=$PWD
BUILD_DIR=${1:-build-package}
started=$SECONDS

fail() { echo "package: $*" >&2; exit 1; }

scripts/package.sh "$BUILD_DIR" >/dev/null
deb=$(ls "$BUILD_DIR"/quillory_*.deb)
echo "package: $deb, $(du -k "$deb" | cut -f1) KiB"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends"
# The message boxes load SDL_ttf at run time: no binary names it.
grep -q 'libsdl2-ttf-2.0-0' <<<"$depends" || fail "Depends lacks libsdl2-ttf-2.0-0"
# And the JPEG decoder while it decodes a picture.
grep -q 'libjpeg62-turbo' <<<"$depends" || fail "Depends lacks libjpeg62-turbo"

work=$(mktemp -d)
# lintian takes its time: it reads the package while the rest goes on.
lintian --fail-on error,warning "$deb" > "$work/lintian" 2>&1 &
lintian_pid=$!
trap 'kill "$lintian_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
lintian_verdict() {
  local status=0
  wait "$lintian_pid" || status=$?
  cat "$work/lintian"
  [ "$status" = 0 ] || fail "lintian found errors or warnings"
}
dpkg-deb -x "$deb" "$work/root"
metainfo=$work/root/usr/share/metainfo/net.ostrevane.Quillory.metainfo.xml
entry=$work/root/usr/share/applications/net.ostrevane.Quillory.desktop
appstreamcli validate --no-net "$metainfo" || fail "the AppStream metadata does not validate"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"

# One version everywhere: the package, the program, the metadata, the changelog.
version=$(dpkg-deb -f "$deb" Version)
grep -q "<release version=\"$version\"" "$metainfo" || fail "metadata has no release $version"
zcat "$work/root/usr/share/doc/quillory/changelog.gz" | head -1 | grep -q "^quillory ($version)" \
  || fail "changelog does not start with $version"

if [ "$(id -u)" != 0 ]; then
  lintian_verdict
  echo "package: not root, so the package is not installed and tried (run ./check as root for that)"
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$(realpath "$deb")" >/dev/null || fail "apt-get install failed"
installed=$(dpkg -L quillory | sort)

# A new player: empty directory, fresh home, a user's search path as Debian
# sets it (/etc/login.defs), with /usr/games.
mkdir "$work/empty" "$work/home"
player() {
  (cd "$work/empty" && env -i HOME="$work/home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games "$@")
}
[ "$(player quillory --version)" = "quillory $version" ] || fail "quillory --version does not say $version"
player quillory --replay "$SOURCE/tests/replays/short_game.qrec" --verify > "$work/replayed" \
  || fail "the installed game did not replay the golden game"
diff -u tests/replays/short_game.expected "$work/replayed" || fail "the replay ended otherwise"
exec_command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' /usr/share/applications/net.ostrevane.Quillory.desktop)
[ "$(player sh -c "command -v $exec_command")" = /usr/games/quillory ] \
  || fail "the desktop entry's Exec=$exec_command does not find /usr/games/quillory"
player man -w quillory >/dev/null || fail "man -w quillory finds no page"
player man -w onearc >/dev/null || fail "man -w onearc finds no page"

apt-get purge -y -qq quillory >/dev/null || fail "apt-get purge failed"
for path in $installed; do
  [ "$path" = /. ] || [ -d "$path" ] || [ ! -e "$path" ] || fail "$path is left after the purge"
done
# /usr/local is the cmake --install route's, not the package's.
left=$(find /usr -path /usr/local -prune -o \( -iname '*quillory*' -o -name 'onearc*' \) -print)
[ -z "$left" ] || fail "left after the purge: $left"
lintian_verdict
echo "package: installed, played and purged; stage took $((SECONDS - started)) s"
