#!/usr/bin/env bash
# Screenshots of the seven lock kinds as shipped rooms use them, at 540x960 and at 768x1024, written
# to docs/screenshots/locks/KIND_{start,middle,solved}_WxH.png (the keypad also KIND_error_WxH.png,
# a wrong code). One headless game run per size plays the walkthroughs from the main menu on the
# simulated clock; in each room below, its walkthrough is split around its lock's taps: the shots
# are taken with the lock open and untouched, halfway through the walkthrough's taps, and once they
# are all in. Needs a build (bash tools/setup.sh); OUT=dir writes elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/app/vaultry
out="${OUT:-docs/screenshots/locks}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
[ -x "$game" ] || { echo "lock_shots: no $game; build first (bash tools/setup.sh)" >&2; exit 2; }

# level:file-prefix:the walkthrough lines that work the lock (an extended regex):seconds a piece
# takes to settle after a tap (ring turns take 1 s, other moves 0.5 s, then the solved glow shows
# for 0.8 s before a self-closing lock closes).
locks=(
  "3:keypad:^tap-ui Ui\.CodeLock\._nums\[:0.5"
  "6:ring:^tap-ui Ui\.RingLock\._(outer|middle|inner)Ring:1.2"
  "7:compass:^tap-ui Ui\.CompassLock\._points\[:0.7"
  "9:wires:^tap-ui Ui\.WiresLock\._[a-z]+(Wire|Hole):0.5"
  "10:barley:^tap-ui Ui\.BarleyBreakLock\._cells\[:0.7"
  "11:curbstone:^tap Live/:0.6"
  "12:door:^tap-ui Ui\.DoorLock\._pins\[:0.7"
)

mapfile -t rooms < <(python3 -c 'import json; print("\n".join(json.load(open("assets/settings.json"))["_roomsData"]))')
lastLevel=0
for entry in "${locks[@]}"; do
  level=${entry%%:*}
  [ "$level" -gt "$lastLevel" ] && lastLevel=$level
done
[ "$lastLevel" -le "${#rooms[@]}" ] || { echo "lock_shots: only ${#rooms[@]} levels" >&2; exit 2; }

# Prints the script lines for one room with its lock's shots: the walkthrough up to the lock's first
# tap, the start shot, the first half of the lock's taps, the middle shot (for the keypad then the
# rest of the code with its last digit changed, the error shot), the rest of the taps, the solved
# shot, and the walkthrough's remainder.
lock_room() {
  local walk=$1 kind=$2 pattern=$3 settle=$4 size=$5
  local first last
  first=$(grep -nE "$pattern" "$walk" | head -n 1 | cut -d: -f1 || true)
  last=$(grep -nE "$pattern" "$walk" | tail -n 1 | cut -d: -f1 || true)
  [ -n "$first" ] || { echo "lock_shots: $walk has no line matching $pattern" >&2; return 1; }
  mapfile -t taps < <(sed -n "${first},${last}p" "$walk" | grep -E "$pattern")
  local half=$((${#taps[@]} / 2))
  sed -n "1,$((first - 1))p" "$walk"
  # The lock window opens (or the room's lock comes alive).
  echo "wait 1"
  echo "screenshot $out/${kind}_start_$size.png"
  echo "frames 1"
  local n=0 line
  while IFS= read -r line; do
    echo "$line"
    if [[ $line =~ $pattern ]]; then
      n=$((n + 1))
      if [ "$n" -eq "$half" ]; then
        echo "wait $settle"
        echo "screenshot $out/${kind}_middle_$size.png"
        echo "frames 1"
        if [ "$kind" = keypad ]; then
          # The rest of the code, its last digit one off: the keypad shows its error and clears.
          local i wrong digit
          for ((i = half; i < ${#taps[@]}; i++)); do
            wrong=${taps[$i]}
            if [ "$i" -eq $((${#taps[@]} - 1)) ]; then
              digit=$(sed -E 's/.*\[([0-9])\].*/\1/' <<<"$wrong")
              wrong=$(sed -E "s/\[[0-9]\]/[$(((digit + 1) % 10))]/" <<<"$wrong")
            fi
            echo "$wrong"
          done
          echo "frames 2"
          echo "screenshot $out/${kind}_error_$size.png"
          echo "frames 1"
          # Start the code again from its first digit.
          for ((i = 0; i < half; i++)); do echo "${taps[$i]}"; done
        fi
      fi
      if [ "$n" -eq "${#taps[@]}" ]; then
        echo "wait $settle"
        echo "screenshot $out/${kind}_solved_$size.png"
        echo "frames 1"
      fi
    fi
  done < <(sed -n "${first},${last}p" "$walk")
  sed -n "$((last + 1)),\$p" "$walk"
}

for size in 540x960 768x1024; do
  script="$work/$size.txt"
  {
    echo "wait 1"
    echo "expect-window Ux.Menu"
    echo "tap-ui Ui.Menu._play"
    echo "wait 2"
    for ((i = 0; i < lastLevel; i++)); do
      walk="assets/${rooms[$i]}.walk"
      echo "# level $((i + 1)): $walk"
      echo "expect-window Ux.Game"
      echo "expect-level $i"
      shot=
      for entry in "${locks[@]}"; do
        IFS=: read -r level kind pattern settle <<<"$entry"
        if [ "$level" -eq $((i + 1)) ]; then
          lock_room "$walk" "$kind" "$pattern" "$settle" "$size"
          shot=1
        fi
      done
      [ -n "$shot" ] || cat "$walk"
      # The next room fades in.
      echo "wait 1"
    done
  } >"$script"
  # The game's log is shown only when the run fails (a walkthrough that no longer solves its room).
  if ! "$game" --headless --sim-time --seed 1 --ads nofill --size "$size" --asset-dir assets \
    --data-dir "$work/data-$size" --script "$script" >"$work/game-$size.log" 2>&1; then
    grep -v '^\[Log\]' "$work/game-$size.log" >&2 || true
    echo "lock_shots: the run at $size failed (script: $script)" >&2
    [ -n "${KEEP:-}" ] && cp "$script" "/tmp/lock_shots-$size.txt"
    exit 1
  fi
  echo "wrote $out/*_{start,middle,solved}_$size.png and $out/keypad_error_$size.png"
done
