#!/usr/bin/env bash
# Screenshots of every level's start and solved state (just before the walkthrough's last tap), at
# 540x960 and at 768x1024, written to docs/screenshots/levels/NN-{start,solved}-WxH.png, and a
# contact sheet per size (docs/screenshots/levels/contact-WxH.png). One headless game run per size
# plays the walkthroughs from the main menu on the simulated clock. Needs a build
# (bash tools/setup.sh); OUT=dir writes elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/app/vaultry
out="${OUT:-docs/screenshots/levels}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
[ -x "$game" ] || { echo "level_shots: no $game; build first (bash tools/setup.sh)" >&2; exit 2; }

cc -O2 -o "$work/level_sheet" tools/level_sheet.c $(pkg-config --cflags --libs SDL2_image SDL2_ttf)

# The level list, in order, from the settings.
mapfile -t rooms < <(python3 -c 'import json,sys; print("\n".join(json.load(open("assets/settings.json"))["_roomsData"]))')
last=${#rooms[@]}

for size in 540x960 768x1024; do
  script="$work/$size.txt"
  {
    echo "wait 1"
    echo "expect-window Ux.Menu"
    echo "tap-ui Ui.Menu._play"
    echo "wait 2"
    for i in "${!rooms[@]}"; do
      n=$(printf '%02d' $((i + 1)))
      walk="assets/${rooms[$i]}.walk"
      echo "# level $n: $walk"
      echo "expect-window Ux.Game"
      echo "expect-level $i"
      # A screenshot is taken at the next drawn frame: one frame passes before the walk goes on.
      echo "screenshot $out/$n-start-$size.png"
      echo "frames 1"
      # Everything before the last tap, the solved state, then the last tap and what follows it.
      lastTap=$(awk '$1 == "tap" || $1 == "tap-ui" { n = NR } END { print n + 0 }' "$walk")
      awk -v cut="$lastTap" 'NR < cut' "$walk"
      echo "wait 0.6"
      echo "screenshot $out/$n-solved-$size.png"
      echo "frames 1"
      awk -v cut="$lastTap" 'NR >= cut' "$walk"
      # The next room fades in.
      [ $((i + 1)) -lt "$last" ] && echo "wait 1"
    done
  } >"$script"
  # The game's log is shown only when the run fails (a walkthrough that no longer solves its room).
  if ! "$game" --headless --sim-time --seed 1 --ads nofill --size "$size" --asset-dir assets \
    --data-dir "$work/data-$size" --script "$script" >"$work/game-$size.log" 2>&1; then
    grep -v '^\[Log\]' "$work/game-$size.log" >&2 || true
    echo "level_shots: the run at $size failed" >&2
    exit 1
  fi
  shots=()
  for i in "${!rooms[@]}"; do
    n=$(printf '%02d' $((i + 1)))
    shots+=("$out/$n-start-$size.png" "$out/$n-solved-$size.png")
  done
  case "$size" in 540x960) scale=0.25 ;; *) scale=0.2 ;; esac
  "$work/level_sheet" "$out/contact-$size.png" "$scale" 6 "${shots[@]}"
  echo "wrote $out/NN-{start,solved}-$size.png and $out/contact-$size.png"
done
