#!/usr/bin/env bash
# Screenshots of the main menu, the options and the revealed hint in a language of each script the
# table holds (Latin, Central European and Vietnamese, Cyrillic, Greek, Japanese, Korean, Chinese,
# Thai), written to docs/screenshots/. Needs a build (bash tools/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/app/vaultry
out=docs/screenshots
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

for pair in en:English ru:Russian de:German uk:Ukrainian pl:Polish el:Greek vi:Vietnamese ja:Japanese \
  ko:Korean zh-hans:ChineseSimplified zh-hant:ChineseTraditional th:Thai; do
  IFS=: read -r code language <<<"$pair"
  cat >"$work/$code.txt" <<SCRIPT
wait 1
screenshot $out/menu-$code.png
tap-ui Ui.Menu._settings
wait 0.5
screenshot $out/options-$code.png
tap-ui Ui.Options._back
wait 0.5
tap-ui Ui.Menu._play
wait 2
tap-ui Ui.Game._tips
wait 0.5
tap-ui Ui.Tips._getTip
frames 2
screenshot $out/hint-warning-$code.png
tap-ui Ui.Tips._yesButton
wait 5
expect-window Ux.Tips
screenshot $out/hint-$code.png
SCRIPT
  "$game" --headless --sim-time --seed 1 --lang "$language" --asset-dir assets \
    --data-dir "$work/data-$code" --script "$work/$code.txt" >/dev/null
done
echo "wrote $out/{menu,options,hint-warning,hint}-{en,ru,de,uk,pl,el,vi,ja,ko,zh-hans,zh-hant,th}.png"
