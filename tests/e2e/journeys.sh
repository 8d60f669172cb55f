#!/usr/bin/env bash
# Journeys of a technician through the real program under Xvfb, driven by mouse clicks and typed
# keys and checked by what they leave behind: exported files, the clipboard, the saved QR image
# and screenshots. Where to click comes from tests/e2e/layout.mjs; screenshots of each step go to
# test-artifacts/e2e. Every wait has a deadline; everything started is ended by its process id.
# Usage: tests/e2e/journeys.sh <native build directory>
set -euo pipefail

bin=$(realpath "$1")/host
close_window=$(realpath "$1")/tests/host/close_window
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/e2e
shots=$root/test-artifacts/e2e
artifacts=$shots
rm -rf "$shots"
mkdir -p "$shots"
source "$root/tests/support/xvfb.sh"

# xdotool types a character missing from the keymap by remapping a spare key for that one press;
# a busy client may read the key before the new mapping and drop it. Every character that the
# edits type beyond ASCII gets a spare key of its own before the program starts.
map_typed_characters() {
  local spare ch code
  mapfile -t spare < <(xmodmap -pke | awk 'NF == 3 { print $2 }' | sort -rn)
  while read -r ch; do
    code=$(printf '%s' "$ch" | iconv -f UTF-8 -t UTF-32BE | od -An -tx1 | tr -d ' \n')
    xmodmap -e "keycode ${spare[0]} = U${code#0000} U${code#0000}"
    spare=("${spare[@]:1}")
  done < <(grep -v '^#' "$here/edits.tsv" | cut -f4 | grep -o '[^ -~]' | sort -u)
}
map_typed_characters

node "$here/layout.mjs" "$here/edits.tsv" >"$work/layout.json"
at() { jq -r "$1 | \"\(.[0]) \(.[1])\"" "$work/layout.json"; }
files=$work/files
mkdir -p "$files"
expected=$here/expected.xml

# Clicks at a point of the page, then rests the pointer where nothing reacts to it.
click() {  # click <x> <y>
  timeout 5 xdotool windowfocus --sync "$window"
  xdotool mousemove --window "$window" "$1" "$2" click 1
  xdotool mousemove --window "$window" $(at .neutral)
  sleep 0.3
}
shot() {  # shot <name>: the window's content as test-artifacts/e2e/<name>.png
  timeout 10 import -window "$window" "$shots/$1.png"
}
# A region of the window, taken again until two takes agree, so that drawing and transitions
# have ended; a region that never settles counts as a failure.
settled() {  # settled <file> <region path in the layout>
  local geometry prev=$work/settling.png
  geometry=$(jq -r "$2 | \"\(.[2])x\(.[3])+\(.[0])+\(.[1])\"" "$work/layout.json")
  timeout 10 import -window "$window" -crop "$geometry" +repage "$prev"
  for _ in $(seq 40); do
    sleep 0.25
    timeout 10 import -window "$window" -crop "$geometry" +repage "$1"
    compare -metric AE "$prev" "$1" null: 2>/dev/null && return 0
    cp "$1" "$prev"
  done
  echo "not ok - $2 settles on the screen"
  failures=$((failures + 1))
}
crop() { settled "$shots/$1.png" "$2"; }  # crop <name> <region path in the layout>
# The region comes to look exactly as an earlier crop, within 10 s: the flows answer later.
becomes() {  # becomes <name> <region path in the layout> <earlier crop>
  for _ in $(seq 20); do
    crop "$1" "$2"
    same "$1" "$3" && return 0
    sleep 0.5
  done
  return 1
}
same() { compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>/dev/null; }
differ() { ! same "$1" "$2"; }
# The region comes to look different from an earlier crop, within 10 s: a busy window may paint
# the click's effect after the first settled crop.
changes() {  # changes <name> <region path in the layout> <earlier crop>
  for _ in $(seq 20); do
    crop "$1" "$2"
    differ "$1" "$3" && return 0
    sleep 0.5
  done
  return 1
}
# Alike across two runs: a button's fading border or focus ring may differ by a few hundred
# pixels, while other labels differ by thousands.
alike() {
  local n
  n=$(compare -metric AE -fuzz 10% "$shots/$1.png" "$shots/$2.png" null: 2>&1) || true
  [[ $n =~ ^[0-9]+$ ]] && ((n < 500))
}
unlike() { ! alike "$1" "$2"; }
# Whether the page shows the colour of an active control (the brand mark, the current language)
# at a point of the layout.
accent_at() {  # accent_at <point path in the layout>
  local x y
  read -r x y < <(at "$1")
  timeout 10 import -window "$window" "$work/accent.png"
  [[ $(convert "$work/accent.png" -format "%[fx:p{$x,$y}.b>0.6 && p{$x,$y}.r<0.45]" info:) == 1 ]]
}
# The page is drawn once its brand mark shows: the window is light until the page shows.
drawn() {
  for _ in $(seq 300); do
    accent_at .brand && return 0
    sleep 0.1
  done
  return 1
}
language_is() {  # language_is <zh|en>: the switch shows that language's button, and only it, active
  local other=zh
  [[ $1 == zh ]] && other=en
  accent_at ".languages.$1" && ! accent_at ".languages.$other"
}
start() {  # start <name>: launches the program; its drawn window in $window, its pid in $pid
  launch "$1" varnello
  pid=$launched
  window=$(window_of "$pid") || window=
  if [[ -n $window ]] && ! drawn; then window=; fi
}
closes() { "$close_window" "$window" && exits_with "$pid" 0; }

# The clipboard holds a marker until the page writes it; xclip serves it from the foreground.
mark_clipboard() {
  printf 'marker' | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  started+=($!)
  sleep 0.2
}
clipboard_is() {  # clipboard_is <file>: waits up to 5 s for the clipboard to hold its bytes
  for _ in $(seq 50); do
    xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null || true
    cmp -s "$work/clipboard" "$1" && return 0
    sleep 0.1
  done
  return 1
}
copied() {  # copied <file>: the copy button puts exactly the file's bytes on the clipboard
  mark_clipboard
  click $(at .buttons.copy)
  clipboard_is "$1"
}
# Copy of no document answers with its toast, and only then is the clipboard read.
nothing_copied() {
  mark_clipboard
  crop before-empty-toast .emptyToast
  click $(at .buttons.copy)
  for _ in $(seq 20); do
    crop empty-toast .emptyToast
    differ empty-toast before-empty-toast && break
    sleep 0.5
  done
  differ empty-toast before-empty-toast && [[ $(xclip -o -selection clipboard) == marker ]]
}
# The command tab as shown: its text selected and copied. A copied selection ends without the
# block's last line break, which the file has.
command_tab_matches() {  # command_tab_matches <file>
  mark_clipboard
  click $(at .buttons.command)
  xdotool mousemove --window "$window" $(at .buttons.code) click 1 key ctrl+a ctrl+c
  # A later single click collapses the selection, so no crop shows it highlighted.
  sleep 0.8
  xdotool click 1
  xdotool mousemove --window "$window" $(at .neutral)
  head -c -1 "$1" >"$work/command-tab"
  clipboard_is "$work/command-tab"
}

# Start in Chinese, switch to English, restart: still English.
start first
check "first start opens the page" test -n "$window"
crop zh-topbar .topbar
check "the first start is in Chinese" language_is zh
click $(at .english)
check "the English switch relabels the top bar" changes en-topbar .topbar zh-topbar
check "English is the current language" language_is en
shot language-english
check "closing the window ends the program with code 0" closes
start second
check "the second start opens the page" test -n "$window"
crop restart-topbar .topbar
check "after a restart the top bar is still English" alike restart-topbar en-topbar
check "after a restart the top bar is not Chinese" unlike restart-topbar zh-topbar
check "after a restart English is the current language" language_is en
crop empty-counter .counter
crop empty-preview .preview

# Values on a page of every module, one of them on channel CH3.
row=0
while IFS=$'\t' read -r page channel key input; do
  [[ $page == '#'* ]] && continue
  xdotool key --clearmodifiers ctrl+k ctrl+a
  xdotool type --delay 20 "$page"
  settled "$work/nav.png" .nav
  click $(at ".rows[$row].nav")
  settled "$work/form.png" .form
  if [[ $channel != - ]]; then
    click $(at ".rows[$row].pill")
    settled "$work/form.png" .form
  fi
  click $(at ".rows[$row].input")
  if [[ $input != toggle ]]; then
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$input"
  fi
  sleep 0.3
  shot "edit-$row-$page"
  row=$((row + 1))
done <"$here/edits.tsv"
crop filled-counter .counter
check "the counter changed with the values" differ filled-counter empty-counter
check "the command tab shows the XML of the values" command_tab_matches "$expected"
click $(at .buttons.xml)
crop filled-preview .preview
check "the preview shows the XML" differ filled-preview empty-preview
check "Copy puts the XML on the clipboard" copied "$expected"

# Export through the real save dialog: the file equals the command tab byte for byte.
click $(at .buttons.export)
check "Export: the save dialog takes the typed path" name_as "$(dialog_of "$pid")" "$files/exported.xml"
check "Export wrote the file" waits_for "$files/exported.xml"
check "the exported file is the XML byte for byte" cmp -s "$files/exported.xml" "$expected"
check "the exported file equals the command tab" command_tab_matches "$files/exported.xml"
click $(at .buttons.xml)

# Clear all: Cancel in the message box keeps the values, OK removes them.
click $(at .buttons.clearAll)
check "Clear all asks; Escape cancels" press "$pid" Escape
check "after Cancel the values stay" copied "$expected"
click $(at .buttons.clearAll)
check "Clear all asks; Return answers OK" press "$pid" Return
check "after Clear all the counter is back to zero" becomes cleared-counter .counter empty-counter
check "after Clear all the preview is empty" becomes cleared-preview .preview empty-preview
check "after Clear all Copy puts nothing on the clipboard" nothing_copied

# Import the exported file through the real open dialog and the native question.
click $(at .buttons.import)
check "Import: the open dialog takes the typed path" pick "$(dialog_of "$pid")" "$files/exported.xml"
check "Import asks before replacing; Return answers OK" press "$pid" Return
check "after the import the counter is as before" becomes imported-counter .counter filled-counter
check "after the import the preview is as before" becomes imported-preview .preview filled-preview
shot imported
check "after the import Copy gives every value back" copied "$expected"

# Generate QR, Save as image through the real save dialog; the PNG decodes to the XML bytes.
click $(at .buttons.generate)
crop qr-dialog .qr.frame
shot qr-dialog
xdotool mousemove --window "$window" $(at .qr.save) click 1
check "Save as image: the save dialog takes the typed path" \
  name_as "$(dialog_of "$pid")" "$files/config-qr.png"
check "Save as image wrote the PNG" waits_for "$files/config-qr.png"
check "the saved QR code decodes to exactly the XML bytes" cmp -s "$expected" \
  <(zbarimg --nodbus --raw -q -Sdisable -Sqrcode.enable -Sbinary "$files/config-qr.png")
xdotool key Escape
cp "$files/config-qr.png" "$shots/saved-qr.png"
check "the last window closes with code 0" closes

cp "$work"/*.err "$shots/"
if ((failures)); then
  echo "journeys: $failures failed (screenshots in test-artifacts/e2e)"
  exit 1
fi
echo "journeys: all passed"
