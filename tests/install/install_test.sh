#!/usr/bin/env bash
# Installs the built game into a temporary prefix, moves the prefix elsewhere (so nothing can lean
# on the build or source tree's paths), and plays level 1's walkthrough with the installed binary
# from an unrelated working folder. The installed tree must gain no files from running.
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/first" >/dev/null
mv "$tmp/first" "$tmp/prefix"
p="$tmp/prefix"
for f in bin/vaultry share/vaultry/settings.json share/vaultry/rooms/01.walk \
         share/applications/vaultry.desktop share/icons/hicolor/scalable/apps/vaultry.svg \
         share/icons/hicolor/48x48/apps/vaultry.png share/icons/hicolor/256x256/apps/vaultry.png \
         share/man/man6/vaultry.6; do
  [ -e "$p/$f" ] || fail "the install lacks $f"
done
grep -q '^Exec=vaultry$' "$p/share/applications/vaultry.desktop" || fail "desktop file has no Exec line"
grep -q 'asset\\-dir' "$p/share/man/man6/vaultry.6" || fail "man page lacks the options"
[ -z "$(find "$p/share/vaultry/rooms" -path '*/test*')" ] || fail "test rooms were installed"

# Level 1 from the menu: Play, then the room's own walkthrough.
{ echo "wait 1"; echo "tap-ui Ui.Menu._play"; cat "$p/share/vaultry/rooms/01.walk"; } > "$tmp/level1.script"
before="$(cd "$p" && find . | sort)"
mkdir "$tmp/elsewhere"
(cd "$tmp/elsewhere" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
   "$p/bin/vaultry" --headless --sim-time --data-dir "$tmp/data" --script "$tmp/level1.script") \
   > "$tmp/out.txt" 2>&1 || { cat "$tmp/out.txt"; fail "level 1's walkthrough failed with the installed game"; }
grep -q "Assets from $p/share/vaultry" "$tmp/out.txt" || { cat "$tmp/out.txt"; fail "the installed game did not use its own assets"; }
[ "$before" = "$(cd "$p" && find . | sort)" ] || fail "running the game wrote into its install folder"
[ -z "$(ls -A "$tmp/elsewhere")" ] || fail "running the game wrote into the working folder"

# Without its share folder the game says what is missing and where it looked.
mv "$p/share/vaultry" "$p/share/elsewhere"
if out="$(cd "$tmp/elsewhere" && "$p/bin/vaultry" --headless --frames 1 --asset-dir "$tmp/none" 2>&1)"; then
  fail "the game started without assets"
fi
echo "$out" | grep -q "looked in $tmp/none" || fail "no clear message without assets: $out"
echo "install test passed"
