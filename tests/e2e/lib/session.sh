# Sourced by the end-to-end scripts. Each script runs in a throw-away Wine
# prefix of its own: hard links to the project's prefix (made by
# scripts/setup.sh) with its own registry files and an empty documents
# folder, so its settings file, registry values and running instances are
# its own and its wineserver serves nobody else. On exit every process the
# script started is ended and the prefix is removed, also after a failure.
#
# A failure anywhere ends the script with a message: in a function, in a
# command substitution or in a pipeline (set -E, inherit_errexit, and a
# failing subshell tells the script's own shell to stop). A Tessaro that
# the script started and that ended by itself must have ended with status
# 0, whether or not the script looked.
set -Eeuo pipefail
shopt -s inherit_errexit
: "${TESSARO_BUILD:?set TESSARO_BUILD to the Windows build folder}"
: "${TESSARO_SOURCE:?set TESSARO_SOURCE to the source tree}"

e2e_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
e2e_base_prefix=${TESSARO_WINEPREFIX:-$TESSARO_SOURCE/build/wineprefix}
e2e_dir=$(mktemp -d)
e2e_pids=()
e2e_tessaro_pids=()
# Those whose end status a helper has checked: the clean-up leaves them
# alone, since in a long script the process id may have gone to another
# process since, whose status the shell does not know.
e2e_checked_ends=()
# What the Windows programs the script starts write, shown at the end.
e2e_wine_log=$e2e_dir/wine.log
: >"$e2e_wine_log"

# A subshell cannot end the script by itself; it asks the script's shell.
e2e_stop_script() { [ "$BASHPID" = "$$" ] || kill -USR1 $$; }
trap 'e2e_stopped_by_subshell=1; exit 1' USR1
fail() {
  echo "FAIL: $*" >&2
  e2e_stop_script
  exit 1
}
# A command that ends a script through set -e says which it was.
trap 'echo "FAIL: ${BASH_SOURCE[0]}:$LINENO (in ${FUNCNAME[*]:-the script}): \"$BASH_COMMAND\" exited with status $?" >&2
  e2e_stop_script' ERR

# The tracked Tessaro processes that have ended report a status other
# than 0; the others are left alone.
e2e_check_tessaro_exits() {
  local pid status bad=0
  for pid in "${e2e_tessaro_pids[@]}"; do
    ! e2e_end_checked "$pid" || continue
    kill -0 "$pid" 2>/dev/null && continue
    status=0
    wait "$pid" 2>/dev/null || status=$?
    if [ "$status" -ne 0 ]; then
      echo "FAIL: Tessaro (process $pid) ended with status $status" >&2
      bad=1
    fi
  done
  return $bad
}

e2e_cleanup() {
  local status=$?
  trap - ERR
  trap '' USR1
  set +e
  # Inside the signal's trap, wait would answer for the signal.
  [ -n "${e2e_stopped_by_subshell:-}" ] || e2e_check_tessaro_exits || status=1
  for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null; done
  # The prefix's own server: it ends only this script's processes.
  wineserver -k 2>/dev/null
  for pid in "${e2e_pids[@]}"; do wait "$pid" 2>/dev/null; done
  if [ -s "$e2e_wine_log" ]; then
    echo "---- what the Windows programs wrote:" >&2
    cat "$e2e_wine_log" >&2
  fi
  rm -rf "$e2e_dir"
  if [ -n "${tessaro_xvfb_pid:-}" ]; then kill "$tessaro_xvfb_pid" 2>/dev/null; fi
  exit "$status"
}

# E2E_WINEDEBUG (e.g. err+all,+seh) brings Wine's own messages into the
# log shown after a failure.
export WINEPREFIX=$e2e_dir/prefix WINEDEBUG=${E2E_WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
# Hard links need the temporary folder on the prefix's file system; a copy
# does everywhere.
if ! cp -al "$e2e_base_prefix" "$WINEPREFIX" 2>/dev/null; then
  rm -rf "$WINEPREFIX"
  cp -a "$e2e_base_prefix" "$WINEPREFIX"
fi
# wineserver rewrites these whole; the others are only read.
for reg in system.reg user.reg userdef.reg; do
  [ -e "$e2e_base_prefix/$reg" ] && cp --remove-destination "$e2e_base_prefix/$reg" "$WINEPREFIX/$reg"
done
e2e_user_dir=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 ! -name Public | head -1)
rm -rf "$e2e_user_dir/Documents"
mkdir -p "$e2e_user_dir/Documents"
SETTINGS_FILE=$e2e_user_dir/Documents/Vornel/buttonSetting.json

source "$TESSARO_SOURCE/scripts/display.sh"
# After display.sh, whose own trap this one takes over.
trap e2e_cleanup EXIT

# One server for the whole script: without it the server ends whenever no
# Windows program runs, and a program that meets it on its way out (reg,
# winepath) fails as if what it looked for were not there. The
# clean-up ends it; should the script be killed, it ends by itself once
# idle for ten minutes. The prefix's services start with the first
# program: here, away from the pipes of the script's commands, which they
# would otherwise hold open.
wineserver -p600 </dev/null >>"$e2e_wine_log" 2>&1
wine cmd /c exit </dev/null >>"$e2e_wine_log" 2>&1
e2e_reg_file=$(winepath -w "$e2e_dir/query.reg")

# A scenario of data/scenarios by name, or a scenario file by its path.
scenario_path() {
  case $1 in
    */*) winepath -w "$1" ;;
    *) winepath -w "$TESSARO_SOURCE/data/scenarios/$1.json" ;;
  esac
}

# e2e_end_checked PID: the end of the Tessaro of PID was checked; the
# process id may belong to another process now.
e2e_end_checked() { [[ " ${e2e_checked_ends[*]} " == *" $1 "* ]]; }
# e2e_tessaro_running: a Tessaro the script started, whose end was not
# checked, is still running.
e2e_tessaro_running() {
  local pid
  for pid in "${e2e_tessaro_pids[@]}"; do
    ! e2e_end_checked "$pid" || continue
    process_alive "$pid" && return 0
  done
  return 1
}

# track_tessaro PID: a started Tessaro whose end the clean-up checks.
track_tessaro() {
  local pid kept=()
  # A process id given again is a new Tessaro's, to be checked.
  for pid in "${e2e_checked_ends[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  e2e_checked_ends=("${kept[@]}")
  e2e_pids+=("$1")
  e2e_tessaro_pids+=("$1")
}

# tessaro_state: "runs", or "ended with status N" for the Tessaro of
# $tessaro_pid, whose end is then checked; in $tessaro_state, since a
# subshell cannot ask for the status of the script's process.
tessaro_state() {
  local status=0
  if process_alive "$tessaro_pid"; then
    tessaro_state=runs
    return
  fi
  wait "$tessaro_pid" 2>/dev/null || status=$?
  e2e_checked_ends+=("$tessaro_pid")
  tessaro_state="ended with status $status"
}

# start_tessaro SCENARIO [ARGS...]: starts Tessaro with the simulated
# devices of SCENARIO (see scenario_path), or with the driver library's
# real backend for "real"; its process id is in $tessaro_pid. With
# TESSARO_EXE set, that program instead of the build's.
start_tessaro() {
  local scenario=$1
  shift
  local -a driver=()
  # A Tessaro that ended a moment ago may still be known to Wine, and so
  # may its named events: a start now would take itself for a second
  # instance and end. Unless one of the script's own still runs (a second
  # start on purpose), Wine must have let the others go first.
  e2e_tessaro_running || wait_until 20 no_tessaro_in_wine || fail "Wine still lists a Tessaro.exe that has ended"
  [ "$scenario" = real ] || driver=("VXLIB_SCENARIO=$(scenario_path "$scenario")")
  env "${driver[@]}" wine "${TESSARO_EXE:-$TESSARO_BUILD/Tessaro.exe}" "$@" </dev/null >>"$e2e_wine_log" 2>&1 &
  tessaro_pid=$!
  track_tessaro "$tessaro_pid"
}

# run_tessaro ARGS...: a start that is expected to end by itself, within
# $run_limit seconds (30 unless set); its exit status is the function's.
run_tessaro() {
  timeout "${run_limit:-30}" wine "${TESSARO_EXE:-$TESSARO_BUILD/Tessaro.exe}" "$@" </dev/null >>"$e2e_wine_log" 2>&1
}

# second_start WINDOW ARGS...: a start while an instance runs, which must
# end by itself and show no window other than the running instance's
# WINDOW (none when WINDOW is empty) at any time while it ran: a window it
# made is gone by its end. The start's status is the function's.
second_start() {
  local window=$1 mapped status=0
  shift
  # The display's system tray window shows with the running instance's
  # icon, the last thing its start makes: not the second start's.
  [ -z "$window" ] || wait_until 30 tray_shown || fail "the running instance showed no tray icon"
  mapped=$(windows_mapped_during run_tessaro "$@") || status=$?
  mapped=$(grep -vx "$window" <<<"$mapped" || true)
  [ -z "$mapped" ] || fail "a second start showed a window of its own: $mapped"
  return "$status"
}

# end_tessaro: "/close" ends the Tessaro of $tessaro_pid, which must end by
# itself with status 0.
end_tessaro() {
  local status=0
  run_tessaro /close || fail "/close did not end cleanly (status $?)"
  wait_until 20 process_gone "$tessaro_pid" || fail "/close did not end the instance"
  wait "$tessaro_pid" || status=$?
  [ "$status" -eq 0 ] || fail "Tessaro ended with status $status"
  e2e_checked_ends+=("$tessaro_pid")
}
# wine_processes: the prefix's processes, a line each: the Windows process
# id (0x and hex digits), a tab, the executable's file name. One snapshot
# by the server; the debugger's listing fails now and then, without a word,
# when a process ends while it lists.
wine_processes() {
  local list status=0
  list=$(wine "$TESSARO_BUILD/list_processes.exe" </dev/null) || status=$?
  [ "$status" -eq 0 ] || fail "list_processes failed with status $status"
  echo "$list"
}
# tessaro_windows_pids: the Windows process id of each running Tessaro.exe.
# A failed listing has said why and stopped the script (fail); the callers
# only stop where they are.
tessaro_windows_pids() {
  local list
  list=$(wine_processes) || exit 1
  awk -F'\t' '$2 == "Tessaro.exe" { print $1 }' <<<"$list"
}
no_tessaro_in_wine() {
  local pids
  pids=$(tessaro_windows_pids) || exit 1
  [ -z "$pids" ]
}

# find_windows ARGS...: the X window ids `xdotool search ARGS...` finds, a
# line each; nothing when it finds none (status 1 without a word). This
# xdotool ends with an X error when any window it looks at goes away
# during the search (Wine makes and drops windows while a program starts):
# such a search is made again. Any other failure, or X errors that go on,
# end the script: read as "none", they would pass every "it is gone".
find_windows() {
  local out status
  for _ in $(seq 20); do
    status=0
    out=$(xdotool search "$@" 2>&1) || status=$?
    # A display that a loaded machine is slow to answer is tried again too.
    case $out in *"X Error"* | *"Can't open display"*) continue ;; esac
    [ "$status" -ne 1 ] || [ -n "$out" ] || return 0
    [ "$status" -eq 0 ] || fail "xdotool search $* failed with status $status: $out"
    grep -E '^[0-9]+$' <<<"$out" || true
    return 0
  done
  fail "xdotool search $* failed 20 times in a row: $out"
}
# windows_mapped_during COMMAND...: runs the command and prints the X ids
# of the top-level windows the display mapped (showed) while it ran, a line
# each, also those gone again by its end; the command's status is the
# function's. The command's start and end are marked by changes of root
# window properties, which the display reports in order with the maps: an
# xprop that has ended has had its change made.
windows_mapped_during() {
  local log=$e2e_dir/maps watcher status=0 w
  : >"$log"
  stdbuf -oL xev -root -event substructure -event property >"$log" 2>/dev/null &
  watcher=$!
  e2e_pids+=("$watcher")
  e2e_map_mark "$log" _TESSARO_E2E_START || fail "the display's window maps are not watched"
  "$@" || status=$?
  e2e_map_mark "$log" _TESSARO_E2E_END || fail "the display's window maps were not all reported"
  kill "$watcher" 2>/dev/null || true
  # The maps after the last start mark (the watcher may have missed the
  # first ones) and before the end mark.
  for w in $(awk '/\(_TESSARO_E2E_START\)/ { maps = ""; next } /\(_TESSARO_E2E_END\)/ { exit }
    /^MapNotify / { map = 1; next }
    map && match($0, /window 0x[0-9a-f]+/) { maps = maps " " substr($0, RSTART + 7, RLENGTH - 7) }
    { map = 0 }
    END { print maps }' "$log"); do
    echo $((w))
  done
  return "$status"
}
# e2e_map_mark LOG NAME: changes the root window property NAME until the
# watcher's LOG holds a change of it.
e2e_map_mark() {
  local tries
  for tries in $(seq 50); do
    xprop -root -f "$2" 8s -set "$2" "$tries"
    wait_until 1 grep -q "($2)" "$1" && return 0
  done
  return 1
}

# visible_windows_titled_as_main WIDTH_TEST: the X window ids of the
# visible windows titled as the main window whose width passes the test
# (e.g. ">= 800"). The main window is always at least 800 pixels wide; the
# program's message boxes carry its title and are smaller.
visible_windows_titled_as_main() {
  local w
  for w in $(find_windows --onlyvisible --name '^Vornel$'); do
    xwininfo -id "$w" 2>/dev/null | awk "/Width:/ { exit !(\$2 $1) }" && echo "$w"
  done
  return 0
}
shown_main_windows() { visible_windows_titled_as_main '>= 800'; }
main_window_shown() { [ -n "$(shown_main_windows)" ]; }
message_box_windows() { visible_windows_titled_as_main '< 800'; }

# The main window's X window id, once it is shown (up to 60 seconds).
wait_for_window() { wait_for_output 60 shown_main_windows; }

# Every X window titled as the main window, shown or not.
main_windows() { find_windows --name '^Vornel$'; }

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# wait_until SECONDS COMMAND...: polls the command every 0.1 s.
wait_until() {
  local limit=$(($1 * 10))
  shift
  for _ in $(seq "$limit"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# wait_for_output SECONDS COMMAND...: polls the command every 0.1 s until
# it prints something; prints its first line (nothing after SECONDS).
wait_for_output() {
  local limit=$(($1 * 10)) out
  shift
  for _ in $(seq "$limit"); do
    out=$("$@")
    if [ -n "$out" ]; then
      head -1 <<<"$out"
      return 0
    fi
    sleep 0.1
  done
  return 0
}

process_alive() { kill -0 "$1" 2>/dev/null; }
process_gone() { ! process_alive "$1"; }

# The Windows process id of the one Tessaro of this prefix (hexadecimal).
# Like every helper that polls, it runs inside conditions, where a failing
# command does not end the script: the tool's failure is checked by hand.
windows_pid() {
  local pids
  pids=$(tessaro_windows_pids) || exit 1
  [ -n "$pids" ] || fail "Wine lists no Tessaro.exe"
  head -1 <<<"$pids"
}

# vxctl JSON: one command to the simulated driver library of Tessaro, which
# must accept it; prints the reply.
vxctl() {
  local pid reply status=0
  pid=$(windows_pid) || exit 1
  reply=$(wine "$TESSARO_BUILD/vxctl.exe" "$pid" "$1" </dev/null) || status=$?
  [ "$status" -eq 0 ] || fail "vxctl $1 failed with status $status: $reply"
  echo "$reply"
}

# reg_query KEY [NAME]: the data of the key's value NAME (a string as it
# stands, another type as reg writes it, e.g. dword:00000001); without NAME
# nothing. Status 1 when reg finds no such key or the key has no such value;
# any other failure of reg ends the script with reg's message. The key is
# exported (UTF-16), since reg's listing goes through the console's code
# page and loses what that cannot express.
reg_query() {
  local out status=0
  rm -f "$e2e_dir/query.reg"
  out=$(wine reg export "$1" "$e2e_reg_file" /y </dev/null 2>&1) || status=$?
  if [ "$status" -ne 0 ]; then
    if [ "$status" -eq 1 ] && grep -q 'Unable to find the specified registry' <<<"$out"; then return 1; fi
    fail "reg export $1 failed with status $status: $out"
  fi
  [ $# -ge 2 ] || return 0
  status=0
  python3 - "$e2e_dir/query.reg" "$2" <<'PY' || status=$?
import sys
text = open(sys.argv[1], encoding="utf-16").read()
# The exported key's own section comes first; its values end at the next one.
section = text.split("\n[", 2)[1].split("\n", 1)[1] if "\n[" in text else ""
prefix = '"' + sys.argv[2].replace("\\", "\\\\").replace('"', '\\"') + '"='
for line in section.replace("\\\r\n  ", "").replace("\\\n  ", "").splitlines():
    if not line.startswith(prefix):
        continue
    data = line[len(prefix):]
    if data.startswith('"'):
        value, escaped = [], False
        for c in data[1:]:
            if escaped:
                value.append(c)
                escaped = False
            elif c == "\\":
                escaped = True
            elif c == '"':
                break
            else:
                value.append(c)
        data = "".join(value)
    print(data)
    sys.exit(0)
sys.exit(3)
PY
  [ "$status" -ne 3 ] || return 1
  [ "$status" -eq 0 ] || fail "the export of $1 could not be read"
}
reg_key_exists() { reg_query "$1" >/dev/null; }
reg_key_absent() { ! reg_key_exists "$1"; }

# The window's picture as a PNG file.
snapshot() { import -window "$1" "$2"; }
# How many pixels two pictures of the same size differ in; a picture that
# compare cannot read ends the script.
pictures_differ_by() {
  local count status=0
  # compare's status 1 says only that they differ; 2 is an error.
  count=$(compare -metric AE "$1" "$2" null: 2>&1) || status=$?
  [ "$status" -le 1 ] || fail "compare $1 $2: $count"
  awk '{ print int($1) }' <<<"$count"
}
same_picture() { [ "$(pictures_differ_by "$1" "$2")" -eq 0 ]; }
# bright_pixels X Y WIDTH HEIGHT: how many pixels of that rectangle of the
# screen are bright (text, outlines).
bright_pixels() {
  local count
  count=$(import -window root -crop "${3}x${4}+${1}+${2}" +repage png:- |
    convert png:- -colorspace Gray -threshold 60% -format '%[fx:int(mean*w*h)]' info:) ||
    fail "the screen's rectangle $3x$4+$1+$2 could not be read"
  echo "$count"
}

# start_input_recorder [LEFT TOP [NAME]]: another program's window of 300 x
# 120, away from Tessaro's (by default at 20,20;
# tests/e2e/programs/input_recorder.cpp), once it shows; it writes what it
# receives to $recorder_log, one line each. Its centre is $recorder_point.
# With NAME the program runs as NAME.exe (a copy), its window is titled
# NAME and it writes to NAME.txt.
start_input_recorder() {
  local left=${1:-20} top=${2:-20} name=${3:-}
  local program=$TESSARO_BUILD/input_recorder.exe title="Input recorder" log=recorded
  if [ -n "$name" ]; then
    program=$e2e_dir/$name.exe title=$name log=$name
    cp "$TESSARO_BUILD/input_recorder.exe" "$program"
  fi
  recorder_log=$e2e_dir/$log.txt
  recorder_point="$((left + 150)) $((top + 60))"
  wine "$program" "$(winepath -w "$e2e_dir")\\$log.txt" "$left" "$top" 300 120 "$title" \
    </dev/null >>"$e2e_wine_log" 2>&1 &
  e2e_pids+=("$!")
  [ -n "$(wait_for_output 30 find_windows --onlyvisible --name "^$title\$")" ] ||
    fail "the recording window $title did not show"
}
# input_before_mark LOG: a key (F9) to the window that has the keyboard,
# which must be a recording window writing LOG; once LOG ends with it,
# prints what LOG held before it. Input comes in order, so "nothing more
# arrived" then means nothing before the mark, not within a short wait.
input_before_mark() {
  xdotool key F9
  wait_until 10 e2e_marked "$1" || fail "the recording window did not log the mark (F9): $(tr '\n' ' ' <"$1")"
  head -n -2 "$1"
}
e2e_marked() { [ "$(tail -2 "$1")" = $'keydown 120\nkeyup 120' ]; }
# Whether the recording window got a left click.
recorder_clicked() { grep -qx 'lbuttondown 0' "$recorder_log" 2>/dev/null; }

tray_shown() {
  local w
  for w in $(find_windows --name '^Wine System Tray$'); do is_viewable "$w" && return 0; done
  return 1
}

# watch_settings_reads: from now on counts the reads of the settings file
# (each time it is closed after being opened without writing; the folder
# is made if it is missing). settings_reads gives the count, so a script
# can wait for the program's next settings load.
watch_settings_reads() {
  [ -z "${e2e_reads_watcher:-}" ] || kill "$e2e_reads_watcher" 2>/dev/null || true
  mkdir -p "$(dirname "$SETTINGS_FILE")"
  rm -f "$e2e_dir/settings_reads"
  python3 "$e2e_lib/file_reads.py" "$SETTINGS_FILE" "$e2e_dir/settings_reads" &
  e2e_reads_watcher=$!
  e2e_pids+=("$e2e_reads_watcher")
  wait_until 10 test -e "$e2e_dir/settings_reads" || fail "the settings file's reads are not watched"
}
settings_reads() { wc -l <"$e2e_dir/settings_reads"; }
settings_reads_reach() { [ "$(settings_reads)" -ge "$1" ]; }
# copy_settings_file DEST: a copy of the settings file, taken through a link
# of another name, so that the script's own read is not counted as one of
# the program's.
copy_settings_file() {
  ln -f "$SETTINGS_FILE" "$e2e_dir/settings.link" && cp "$e2e_dir/settings.link" "$1" ||
    fail "the settings file could not be copied"
  rm -f "$e2e_dir/settings.link"
}

# start_holder OUT PROGRAM [ARGS...]: one of the tests' holding programs
# (a file, a lock, the desktop), which print "held" once they hold it;
# OUT gets what it prints, holder_pid is its process. Status 1 if it did
# not say so within 30 s.
start_holder() {
  local out=$1
  shift
  wine "$@" </dev/null >"$out" 2>>"$e2e_wine_log" &
  holder_pid=$!
  e2e_pids+=("$holder_pid")
  wait_until 30 grep -qs held "$out"
}

# hold_desktop: a program of the script stays on the prefix's desktop until
# the server ends. Wine closes a desktop a second after its last program
# left, and a program that starts while that desktop goes away cannot make
# windows: a script's next Tessaro would end at once.
hold_desktop() {
  start_holder "$e2e_dir/desktop_held" "$TESSARO_BUILD/hold_desktop.exe" || fail "no program holds the desktop"
}
hold_desktop
