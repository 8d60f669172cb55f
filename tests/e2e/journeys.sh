#!/usr/bin/env bash
# Journeys of a technician through the real program under Xvfb, driven by mouse clicks and typed
# keys and checked by what they leave behind: exported files, the clipboard, the saved QR image
# and screenshots. Where to click comes from tests/e2e/layout.mjs; screenshots of each step go to
# test-artifacts/e2e. Every wait has a bound; everything started is ended by its process id.
# With --picture, the journeys end after the values have been entered, with the window as it then
# is scaled to half its size into the file: the README's picture.
# Usage: tests/e2e/journeys.sh <native build directory> [--picture <PNG file>]
set -euo pipefail

picture=
if [[ ${2:-} == --picture ]]; then picture=$(realpath -m "$3"); fi

bin=$(realpath "$1")/host
close_window=$(realpath "$1")/tests/host/close_window
digest=$(realpath "$1")/tests/host/region_digest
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

node "$here/layout.mjs" "$here/edits.tsv" "$here/typing.tsv" "$here/numbers.tsv" >"$work/layout.json"
at() { jq -r "$1 | \"\(.[0]) \(.[1])\"" "$work/layout.json"; }
files=$work/files
mkdir -p "$files"
expected=$here/expected.xml

# Clicks at a point of the page, then rests the pointer where nothing reacts to it. Keys and
# clicks that follow reach the page after it; what the page shows for it is waited for apart.
click() {  # click <x> <y>
  timeout "$HANG_BOUND" xdotool windowfocus --sync "$window"
  xdotool mousemove --window "$window" "$1" "$2" click 1
  xdotool mousemove --window "$window" $(at .neutral)
}
shot() {  # shot <name>: the window's content as test-artifacts/e2e/<name>.png
  timeout "$HANG_BOUND" import -window "$window" "$shots/$1.png"
}
box() { jq -r "$1 | \"\(.[0]) \(.[1]) \(.[2]) \(.[3])\"" "$work/layout.json"; }  # x y width height
grab() {  # grab <file> <region path in the layout>: the region as it is now
  local x y w h
  read -r x y w h < <(box "$2")
  timeout "$HANG_BOUND" import -window "$window" -crop "${w}x$h+$x+$y" +repage "$1"
}
# A digest of the region's pixels as they are now, taken in milliseconds: what the waits compare.
look() { "$digest" "$window" $(box "$1"); }  # look <region path in the layout>
differs() { [[ $("$digest" "$window" $1) != "$2" ]]; }  # differs <"x y width height"> <digest>
# A region of the window, looked at again until two looks agree, so that drawing and transitions
# have ended, then taken as a picture ("-": none); a region that never settles counts as a failure.
settled() {  # settled <file or -> <region path in the layout>
  local region
  region=$(box "$2")
  "$digest" "$window" $region >"$work/last-look"
  if until_ok looked_again $region; then
    [[ $1 == - ]] || grab "$1" "$2"
    return 0
  fi
  echo "not ok - $2 settles on the screen"
  failures=$((failures + 1))
}
looked_again() {  # looked_again <x y width height>: 150 ms on, the region looks as it last did
  local now
  sleep 0.15
  now=$("$digest" "$window" "$@")
  [[ $now == "$(<"$work/last-look")" ]] || { echo "$now" >"$work/last-look" && return 1; }
}
# Waits for the region to change from an earlier look, then until it settles: what the page shows
# after a click or typed keys. A region that never changes goes on to the checks as it is.
turned() {  # turned <file or -> <region path in the layout> <earlier look>
  until_ok differs "$(box "$2")" "$3" || true
  settled "$1" "$2"
}
clicked() {  # clicked <file or -> <region path> <x> <y>: clicks; the region as the click left it
  local before
  before=$(look "$2")
  click "$3" "$4"
  turned "$1" "$2" "$before"
}
crop() { settled "$shots/$1.png" "$2"; }  # crop <name> <region path in the layout>
# The region comes to look exactly as an earlier crop: the flows answer later.
becomes() { until_ok crop_same "$@"; }  # becomes <name> <region path in the layout> <earlier crop>
crop_same() { crop "$1" "$2" && same "$1" "$3"; }
same() { compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>/dev/null; }
differ() { ! same "$1" "$2"; }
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
  timeout "$HANG_BOUND" import -window "$window" "$work/accent.png"
  [[ $(convert "$work/accent.png" -format "%[fx:p{$x,$y}.b>0.6 && p{$x,$y}.r<0.45]" info:) == 1 ]]
}
# The page is drawn once its brand mark shows: the window is light until the page shows.
drawn() { until_ok accent_at .brand; }
language_is() {  # language_is <zh|en>: the switch shows that language's button, and only it, active
  local other=zh
  [[ $1 == zh ]] && other=en
  accent_at ".languages.$1" && ! accent_at ".languages.$other"
}
# Opens the page that the search text finds, by its row in the tree at the point of the layout.
find_page() {  # find_page <search text> <point path in the layout>
  xdotool key --clearmodifiers ctrl+k ctrl+a
  xdotool type --delay 20 "$1"
  settled - .nav
  clicked - .form $(at "$2")
}
# An open drop-down list covers the page below its field: most of a strip there shows the colour
# of its rows.
list_colour_below() {  # list_colour_below <point path in the layout>
  local x y X Y
  read -r x y < <(at "$1")
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "400x150+$((X + x - 200))+$((Y + y + 40))" +repage "$shots/open-list.png"
  convert "$shots/open-list.png" -format %c histogram:info:- | sort -rn | head -1 |
    grep -o '#[0-9A-F]\{6\}'
}
list_is() { until_ok list_shows "$1"; }  # list_is <colour>: an open list comes to show that colour
list_shows() { [[ $(list_colour_below .timeZone) == "$1" ]]; }
# Whether the program shows a window of that type.
shows() {  # shows <DIALOG|TOOLTIP|...>
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "_NET_WM_WINDOW_TYPE_$1" && return 0
  done
  return 1
}
no_question() { sleep 2 && ! shows DIALOG; }  # no message box is shown 2 s later
no_tooltip() { sleep 1.5 && ! shows TOOLTIP; }  # nor a tooltip 1.5 s later
# Rests the pointer on a button until its tooltip shows, then clicks it there.
click_under_tooltip() {  # click_under_tooltip <point path in the layout>
  timeout "$HANG_BOUND" xdotool windowfocus --sync "$window"
  xdotool mousemove --window "$window" $(at "$1") sleep 0.2 mousemove_relative 1 1
  until_ok shows TOOLTIP && xdotool click 1
}
tabs() { xdotool key --delay 40 $(printf 'Tab %.0s' $(seq "$1")); }  # tabs <count>
start() {  # start <name>: launches the program; its drawn window in $window, its pid in $pid
  launch "$1" varnello
  pid=$launched
  window=$(window_of "$pid") || window=
  if [[ -n $window ]] && ! drawn; then window=; fi
}
closes() { "$close_window" "$window" && exits_with "$pid" 0; }

# The clipboard holds a marker until the page writes it; xclip serves it from the foreground.
mark_clipboard() {
  printf 'marker' >"$work/marker"
  xclip -quiet -selection clipboard -i "$work/marker" >/dev/null 2>&1 &
  started+=($!)
  clipboard_is "$work/marker"
}
holds() {  # holds <file>: the clipboard's owner serves exactly the file's bytes
  xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null && cmp -s "$work/clipboard" "$1"
}
clipboard_is() { until_ok holds "$1"; }  # clipboard_is <file>: waits for its bytes
copied() {  # copied <file>: the copy button puts exactly the file's bytes on the clipboard
  mark_clipboard
  click $(at .buttons.copy)
  clipboard_is "$1"
}
# Copy of no document answers with its toast, and only then is the clipboard read. Earlier
# toasts are gone first; the toast is taken the moment it shows, since an earlier toast's timer
# may clear it soon after.
no_toast() {  # where Copy's toast shows there is no text, only a few flat colours
  grab "$work/toast.png" .emptyToast && (($(convert "$work/toast.png" -format %k info:) < 8))
}
# The copy button is pressed again while its toast does not show: a press that comes as the window
# takes the focus back from a message box was seen not to reach the page, and one more press of
# Copy with no document copies nothing either.
copy_shows_toast() {  # copy_shows_toast <digest of the toast's region before>
  click $(at .buttons.copy)
  within 5 differs "$(box .emptyToast)" "$1"
}
nothing_copied() {
  local before
  mark_clipboard
  until_ok no_toast || true
  cp "$work/toast.png" "$shots/before-empty-toast.png"
  before=$(look .emptyToast)
  until_ok copy_shows_toast "$before" && grab "$shots/empty-toast.png" .emptyToast &&
    [[ $(xclip -o -selection clipboard) == marker ]]
}
# The command tab as shown: its text selected and copied. A copied selection ends without the
# block's last line break, which the file has.
command_tab_matches() {  # command_tab_matches <file>
  mark_clipboard
  click $(at .buttons.command)
  xdotool mousemove --window "$window" $(at .buttons.code) click 1 key ctrl+a ctrl+c
  head -c -1 "$1" >"$work/command-tab"
  local held=0
  clipboard_is "$work/command-tab" || held=1
  # A click elsewhere collapses the selection, so no crop shows it highlighted; away from the
  # click before it, so that the two do not make a double click.
  xdotool mousemove --window "$window" $(at .neutral) click 1
  return $held
}

# Start in Chinese, switch to English, restart: still English.
start first
check "first start opens the page" test -n "$window"
crop zh-topbar .topbar
check "the first start is in Chinese" language_is zh
clicked "$shots/en-topbar.png" .topbar $(at .english)
check "the English switch relabels the top bar" differ en-topbar zh-topbar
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

# The open drop-down list is drawn in the page's colours: its rows on the page's solid surface.
click $(at .timeZone)
check "the open drop-down list is dark: its rows on the page's solid surface" list_is "#142136"
xdotool key Escape

# Values on a page of every module, one of them on channel CH3.
row=0
while IFS=$'\t' read -r page channel key input; do
  [[ $page == '#'* ]] && continue
  find_page "$page" ".rows[$row].nav"
  if [[ $channel != - ]]; then
    clicked - .form $(at ".rows[$row].pill")
  fi
  # The field takes the focus (a switch flips) before any key is typed, and the form shows the
  # typed text before the next row's keys.
  form=$(look .form)
  click $(at ".rows[$row].input")
  until_ok differs "$(box .form)" "$form" || true
  if [[ $input != toggle ]]; then
    form=$(look .form)
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$input"
    # Settled twice over: the keys that follow the first ones may come late on a busy machine.
    turned - .form "$form"
    settled - .form
  fi
  shot "edit-$row-$page"
  row=$((row + 1))
done <"$here/edits.tsv"
crop filled-counter .counter
check "the counter changed with the values" differ filled-counter empty-counter
check "the command tab shows the XML of the values" command_tab_matches "$expected"
clicked "$shots/filled-preview.png" .preview $(at .buttons.xml)
check "the preview shows the XML" differ filled-preview empty-preview
if [[ -n $picture ]]; then
  shot picture
  convert "$shots/picture.png" -resize 50% -strip "$picture"
  check "the pictured window closes with code 0" closes
  ((failures == 0)) || exit 1
  echo "journeys: the picture is $picture"
  exit 0
fi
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
check "the Import button shows its tooltip" click_under_tooltip .buttons.import
opened=$(dialog_of "$pid") || opened=
check "no tooltip shows above the open dialog" no_tooltip
check "Import: the open dialog takes the typed path" pick "$opened" "$files/exported.xml"
check "Import asks before replacing; Return answers OK" press "$pid" Return
check "after the import the counter is as before" becomes imported-counter .counter filled-counter
check "after the import the preview is as before" becomes imported-preview .preview filled-preview
shot imported
check "after the import Copy gives every value back" copied "$expected"

# Generate QR, Save as image through the real save dialog; the PNG decodes to the XML bytes.
clicked "$shots/qr-dialog.png" .qr.frame $(at .buttons.generate)
shot qr-dialog
xdotool mousemove --window "$window" $(at .qr.save) click 1
check "Save as image: the save dialog takes the typed path" \
  name_as "$(dialog_of "$pid")" "$files/config-qr.png"
check "Save as image wrote the PNG" waits_for "$files/config-qr.png"
check "the saved QR code decodes to exactly the XML bytes" cmp -s "$expected" \
  <(zbarimg --nodbus --raw -q -Sdisable -Sqrcode.enable -Sbinary "$files/config-qr.png")
xdotool key Escape
cp "$files/config-qr.png" "$shots/saved-qr.png"

# The page's dialogs hold the keyboard: 30 Tabs go round their own controls (3 in the QR dialog,
# 2 in the About dialog) back to the close button that had the focus on opening, so Return then
# closes the dialog, and nothing behind it, such as Clear all, is pressed.
clicked "$shots/qr-reopened.png" .qr.frame $(at .buttons.generate)
before=$(look .qr.frame)
tabs 30
xdotool key Return
turned "$shots/qr-after-tabs.png" .qr.frame "$before"
check "Tab 30 times in the QR dialog, then Return: its close button closes it" \
  differ qr-after-tabs qr-reopened
check "Tab 30 times in the QR dialog, then Return: no question is asked" no_question
check "the About button shows its tooltip" click_under_tooltip .buttons.about
check "no tooltip shows above the About dialog" no_tooltip
crop about-open .about
before=$(look .about)
tabs 1
turned "$shots/about-tab.png" .about "$before"
check "Tab in the About dialog shows where the keyboard is" differ about-tab about-open
before=$(look .about)
tabs 29
xdotool key Return
turned "$shots/about-after-tabs.png" .about "$before"
check "Tab 30 times in the About dialog, then Return: its close button closes it" \
  differ about-after-tabs about-open
check "Tab 30 times in the About dialog, then Return: no question is asked" no_question

# A page opened after another was scrolled down starts at its top.
find_page dsm .scroll.dsm
crop dsm-top .scroll.head
find_page serial ".rows[8].nav"
crop serial-top .scroll.head
read -r fx fy fw fh < <(jq -r '.form | "\(.[0]) \(.[1]) \(.[2]) \(.[3])"' "$work/layout.json")
before=$(look .scroll.head)
xdotool mousemove --window "$window" $((fx + fw / 2)) $((fy + fh / 2)) click --repeat 15 --delay 30 5
turned "$shots/serial-down.png" .scroll.head "$before"
check "the long page scrolled down under the wheel" unlike serial-down serial-top
find_page dsm .scroll.dsm
crop dsm-again .scroll.head
check "the next page opens at its top: its head shows as when opened unscrolled" \
  alike dsm-again dsm-top
check "the last window closes with code 0" closes

# Typing over what a field shows, in a fresh start: each row's keys and text leave exactly the
# typed text stored; a field emptied stays empty while it has the focus (the next keys are not
# added to the default), and shows its default again once Tab leaves it.
typing_row() {  # typing_row <row> <first value> <keys> <type|paste and its text>
  local how text before
  click $(at ".typing[$1].input")
  if [[ $2 != - ]]; then
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 -- "$2"
  fi
  before=$(look ".typing[$1].box")
  xdotool key --clearmodifiers --delay 40 $3
  turned "$shots/typing-$1-keys.png" ".typing[$1].box" "$before"
  read -r how text <<<"$4"
  if [[ $how == paste && -n $text ]]; then
    printf '%s' "$text" >"$work/pasted"
    xclip -quiet -selection clipboard -i "$work/pasted" >/dev/null 2>&1 &
    started+=($!)
    clipboard_is "$work/pasted"
    xdotool key --clearmodifiers ctrl+v
  elif [[ -n $text ]]; then
    xdotool type --delay 20 -- "$text"
  fi
  before=$(look ".typing[$1].box")
  xdotool key Tab
  turned "$shots/typing-$1-left.png" ".typing[$1].box" "$before"
}
start typing
check "the typing start opens the page" test -n "$window"
row=0
pairs=()
while IFS=$'\t' read -r page key first keys act stored; do
  [[ $page == '#'* ]] && continue
  find_page "$page" ".typing[$row].nav"
  crop "typing-$row-shown" ".typing[$row].box"
  typing_row "$row" "$first" "$keys" "$act"
  if [[ $stored == - ]]; then
    check "emptied, $key stays empty while it has the focus" differ "typing-$row-keys" "typing-$row-shown"
    check "left empty, $key shows its default again" alike "typing-$row-left" "typing-$row-shown"
  else
    pairs+=("$key" "$stored")
  fi
  row=$((row + 1))
done <"$here/typing.tsv"
node "$here/document.mjs" "${pairs[@]}" >"$work/typed.xml"
check "the typed texts are stored as typed: the command tab shows them" command_tab_matches "$work/typed.xml"
check "the typed texts are stored as typed: Copy gives them" copied "$work/typed.xml"
check "the typing window closes with code 0" closes

# Texts typed over a number field, row after row in a fresh start: while the field has the focus
# it holds the text as typed (select-all and copy there give it back); once left, a field that
# holds no number shows its default again, unmarked; the document holds the numbers alone, in
# Copy after each row, the command tab and the exported file.
number_row() {  # number_row <row> <text>: the text typed over the field's selected content
  local before
  click $(at ".numbers[$1].input")
  xdotool key --clearmodifiers ctrl+a
  before=$(look ".numbers[$1].box")
  xdotool type --delay 20 -- "$2"
  turned "$shots/numbers-$1-typed.png" ".numbers[$1].box" "$before"
  printf '%s' "$2" >"$work/typed-number"
  mark_clipboard
  xdotool key --clearmodifiers ctrl+a ctrl+c
  clipboard_is "$work/typed-number"
}
start numbers
check "the numbers start opens the page" test -n "$window"
row=0
values=()
while IFS=$'\t' read -r page key text stored; do
  [[ $page == '#'* ]] && continue
  find_page "$page" ".numbers[$row].nav"
  [[ -e $shots/number-$key.png ]] || crop "number-$key" ".numbers[$row].box"
  check "typed \"$text\" over $key, the field holds it while it has the focus" number_row "$row" "$text"
  before=$(look ".numbers[$row].box")
  click $(at .neutral)
  turned "$shots/numbers-$row-left.png" ".numbers[$row].box" "$before"
  if [[ $stored == - ]]; then
    check "left holding \"$text\", $key shows its default, unmarked" alike "numbers-$row-left" "number-$key"
  fi
  values+=("$key" "$stored")
  node "$here/document.mjs" "${values[@]}" >"$work/numbers.xml"
  if [[ -s $work/numbers.xml ]]; then
    check "after \"$text\" in $key, Copy gives the numbers stored" copied "$work/numbers.xml"
  else
    check "after \"$text\" in $key, nothing is stored: Copy puts nothing on the clipboard" nothing_copied
  fi
  row=$((row + 1))
done <"$here/numbers.tsv"
check "the command tab shows the numbers stored" command_tab_matches "$work/numbers.xml"
click $(at .buttons.export)
check "Export of the numbers: the save dialog takes the typed path" \
  name_as "$(dialog_of "$pid")" "$files/numbers.xml"
check "Export wrote the numbers" waits_for "$files/numbers.xml"
check "the exported file holds the numbers stored, byte for byte" cmp -s "$files/numbers.xml" "$work/numbers.xml"
check "the numbers window closes with code 0" closes

check "no GTK warning was printed" no_toolkit_warnings
cp "$work"/*.err "$shots/"
if ((failures)); then
  echo "journeys: $failures failed (screenshots in test-artifacts/e2e)"
  exit 1
fi
echo "journeys: all passed"
