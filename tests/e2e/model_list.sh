#!/usr/bin/env bash
# With two mice connected, the model list widget of the bottom bar lists
# the one not shown, by its kind of connection; choosing it shows that
# model, and the list then offers the other one.
source "$(dirname "$0")/lib/session.sh"
source "$(dirname "$0")/lib/markers.sh"
source "$(dirname "$0")/lib/controls.sh"

start_tessaro two
window=$(wait_for_window)
[ -n "$window" ] || fail "the main window did not show"
# The first device scan connects both and shows the widget with the marker
# column.
wait_for_marker_column

# open_models: clicks the model list widget; prints the list's window.
open_models() {
  click_control "$window" model_list
  wait_until 20 untitled_count_is 1 || fail "the model list widget opened no list"
  newest_untitled
}
# picture NAME: the window, with the pointer on a spot no widget covers.
picture() {
  xdotool mousemove --window "$window" 450 400
  settled_picture "$e2e_dir/$1.png" "$window"
}
# The list at scale 1.2 x the window's (its width / 2400): a frame of 24 x
# scale pixels and rows 96 x scale high.
scale=$(xwininfo -id "$window" | awk '/Width:/ { print 1.2 * $2 / 2400 }')
rows_of() { xwininfo -id "$1" | awk -v s="$scale" '/Height:/ { print int(($2 - int(24 * s)) / int(96 * s)) }'; }

picture first
list=$(open_models)
[ "$(rows_of "$list")" -eq 1 ] || fail "the list shows $(rows_of "$list") rows, not the one other model"
window_picture "$e2e_dir/first_list.png" "$list"
# shellcheck disable=SC2046
xdotool mousemove $(list_row_point "$list" "$scale" r 0) click 1
wait_until 5 untitled_count_is 0 || fail "the model list stayed open after the choice"
picture second
differing=$(pictures_differ_by "$e2e_dir/first.png" "$e2e_dir/second.png")
[ "$differing" -gt 5000 ] || fail "the window shows the same model after the choice ($differing pixels differ)"

list=$(open_models)
[ "$(rows_of "$list")" -eq 1 ] || fail "the list shows $(rows_of "$list") rows, not the first model"
# Each list shows the model it offers (its picture and kind of
# connection), so the two lists differ.
window_picture "$e2e_dir/second_list.png" "$list"
! same_picture "$e2e_dir/first_list.png" "$e2e_dir/second_list.png" || fail "the list offers the same model both times"
# shellcheck disable=SC2046
xdotool mousemove $(list_row_point "$list" "$scale" r 0) click 1
wait_until 5 untitled_count_is 0 || fail "the model list stayed open after the choice"
picture back
differing=$(pictures_differ_by "$e2e_dir/first.png" "$e2e_dir/back.png")
[ "$differing" -lt 2000 ] || fail "choosing the first model again did not show it as before ($differing pixels differ)"

end_tessaro

# The row names the kind of connection, not the model: with Pelto 3 shown,
# the list offers Tolva T5 by cable, Tolva T5 by Bluetooth (one picture)
# and Kesto 8 by cable. The texts of the two cabled rows match, that of
# the Bluetooth row differs; the pictures are the models'.
wired() { echo "{\"name\":\"$1\",\"type\":1,\"unit_index\":0,\"unit_active\":[1],\"vendor_code\":75,\"sub_id\":$2,\"handle\":$3}"; }
bluetooth='{"name":"Tolva T5 (BT)","type":3,"unit_index":2,"unit_active":[0,0,1],"vendor_code":75,"sub_id":6,"handle":4612}'
echo "{\"devices\":[$(wired "Pelto 3" 1 4609),$(wired "Tolva T5" 6 4610),$bluetooth,$(wired "Kesto 8" 14 4611)]}" >"$e2e_dir/four.json"
start_tessaro "$e2e_dir/four.json"
window=$(wait_for_window)
[ -n "$window" ] || fail "the main window did not show with four mice"
wait_for_marker_column
list=$(open_models)
[ "$(rows_of "$list")" -eq 3 ] || fail "the list shows $(rows_of "$list") rows, not the three other models"
xdotool mousemove --window "$window" 450 400
settled_picture "$e2e_dir/four_list.png" "$list"
for k in 0 1 2; do
  list_row_part "$e2e_dir/four_list.png" "$scale" $k text "$e2e_dir/text$k.png"
  list_row_part "$e2e_dir/four_list.png" "$scale" $k icon "$e2e_dir/icon$k.png"
done
same_picture "$e2e_dir/icon0.png" "$e2e_dir/icon1.png" || fail "the two Tolva T5 rows show different pictures"
! same_picture "$e2e_dir/icon0.png" "$e2e_dir/icon2.png" || fail "Tolva T5 and Kesto 8 show the same picture"
same_picture "$e2e_dir/text0.png" "$e2e_dir/text2.png" || fail "the two cabled models' rows have different texts"
! same_picture "$e2e_dir/text0.png" "$e2e_dir/text1.png" || fail "the cabled and the Bluetooth Tolva T5 have the same text"
end_tessaro
echo "model_list: ok"
