#!/usr/bin/env bash
# "/hide" (any case) starts in the tray: the tray icon comes, and no
# window of Tessaro's is mapped at any moment, not even for the first
# tick; a second start shows the window drawn whole; "/close" ends the
# hidden instance.
source "$(dirname "$0")/lib/session.sh"

# Every window mapped on the display from before the start on, with its
# class, read when it maps: a window that shows for a moment is hidden
# again when the script looks. The root window's property changes go to
# another log, to see when the watch has begun.
map_log=$e2e_dir/maps.txt
: >"$map_log"
: >"$e2e_dir/marks.txt"
record_maps() {
  local line window mapped=0
  while IFS= read -r line; do
    [[ $line != *"(_TESSARO_E2E_START)"* ]] || echo "$line" >>"$e2e_dir/marks.txt"
    if [[ $line == MapNotify* ]]; then
      mapped=1
      continue
    fi
    [ "$mapped" -eq 1 ] || continue
    mapped=0
    window=${line#*, window }
    window=${window%%,*}
    echo "$window $(xprop -id "$window" WM_CLASS 2>/dev/null || echo gone)" >>"$map_log"
  done
}
mkfifo "$e2e_dir/maps.fifo"
stdbuf -oL xev -root -event substructure -event property >"$e2e_dir/maps.fifo" 2>/dev/null &
e2e_pids+=("$!")
record_maps <"$e2e_dir/maps.fifo" &
e2e_pids+=("$!")
e2e_map_mark "$e2e_dir/marks.txt" _TESSARO_E2E_START || fail "the display's window maps are not watched"
tessaro_maps() { grep -i 'tessaro' "$map_log" || true; }

start_tessaro demo /HIDE
has_window() { [ -n "$(main_windows)" ]; }
wait_until 20 has_window || fail "no main window was made"
window=$(main_windows)
wait_until 20 tray_shown || fail "no tray icon"
# The first-show timer ticked long ago; anything it would show has shown.
# (A timer leaves no mark when it shows nothing: this is its time to pass.)
sleep 2
! is_viewable "$window" || fail "/hide showed the window"
[ -z "$(tessaro_maps)" ] || fail "a /hide start mapped windows of Tessaro's: $(tessaro_maps)"
process_alive "$tessaro_pid" || fail "the hidden instance ended"
# Drawing decodes pictures, which loads the imaging components.
! grep -q windowscodecs "/proc/$tessaro_pid/maps" || fail "the start in the tray drew the window nobody was to see"

run_tessaro || fail "a second start did not end cleanly"
wait_until 10 is_viewable "$window" || fail "a second start did not show the hidden window"
# The watch sees Tessaro's windows: the one shown now is among them.
wait_until 10 test -n "$(tessaro_maps)" || fail "the window's map was not seen: the watch saw only $(tr '\n' ';' <"$map_log")"
# Unpainted, the window shows the bare display's black beneath it.
drawn() { snapshot "$window" "$e2e_dir/shown.png" && [ "$(identify -format %k "$e2e_dir/shown.png")" -gt 200 ]; }
wait_until 10 drawn || fail "the window shown from the tray was not drawn"

end_tessaro
echo "start_hidden: ok"
