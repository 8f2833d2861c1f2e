#!/usr/bin/env bash
# Screenshots of the main menu, the options and the revealed hint in English, Russian and German
# (the shipped table) and Japanese and Thai (the test table tests/e2e/localization/game_ja_th.json),
# written to docs/screenshots/. Needs a build (bash tools/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/app/vaultry
out=docs/screenshots
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# A copy of the assets whose table holds Japanese and Thai.
cp -r assets "$work/assets-ja-th"
cp tests/e2e/localization/game_ja_th.json "$work/assets-ja-th/localization/game.json"

for pair in en:English:assets ru:Russian:assets de:German:assets ja:Japanese:"$work/assets-ja-th" th:Thai:"$work/assets-ja-th"; do
  IFS=: read -r code language assets <<<"$pair"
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
  "$game" --headless --sim-time --seed 1 --lang "$language" --asset-dir "$assets" \
    --data-dir "$work/data-$code" --script "$work/$code.txt" >/dev/null
done
echo "wrote $out/{menu,options,hint-warning,hint}-{en,ru,de,ja,th}.png"
