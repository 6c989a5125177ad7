# shellcheck shell=bash
# Sourced after session.sh by the scripts that read Tessaro's message
# boxes: answer_messages records the boxes on the screen ("title|text", one
# per line, appended to the file $shown that the script names) and answers
# them with Return; shown_texts gives what was recorded, a message that
# names a file by its language key.

answer_messages() {
  local boxes texts box
  for _ in $(seq 20); do
    boxes=$(message_box_windows)
    [ -n "$boxes" ] || return 0
    texts=$(wine "$TESSARO_BUILD/window_probe.exe" messages </dev/null | tr -d '\r') || fail "window_probe failed"
    # Recorded only when the probe saw the boxes listed both before and
    # after it, no more, no less: a box may be on its way in or out. A
    # disagreement that lasts fails.
    if [ "$(message_box_windows)" = "$boxes" ] &&
      [ "$(awk 'NF { n++ } END { print n + 0 }' <<<"$texts")" -eq "$(wc -l <<<"$boxes")" ]; then
      echo "$texts" >>"$shown"
      for box in $boxes; do xdotool key --window "$box" Return; done
      # The boxes answered go; a box that follows them (one file's second
      # message) is the next call's to record.
      # shellcheck disable=SC2086
      wait_until 30 windows_gone $boxes || fail "a message box stayed after Return"
      return 0
    fi
    sleep 0.2
  done
  fail "the message boxes on the screen ($(message_box_windows | paste -sd' ')) and those the probe sees ($(paste -sd';' <<<"$texts")) keep disagreeing"
}
windows_gone() {
  local w
  for w in "$@"; do ! is_viewable "$w" || return 1; done
}
# answering COMMAND...: the command, message boxes answered before each try.
answering() {
  answer_messages
  "$@"
}
# A message of the language table is given by its key ("file unreadable"
# for "C:\...\buttonSetting.json could not be read. ..."), in whichever
# language it was shown; others (errr) as they are.
shown_texts() {
  [ -s "$shown" ] || {
    echo -
    return
  }
  cut -d'|' -f2- "$shown" | python3 -c '
import json, re, sys
def pattern(text):
    return ".+".join(re.escape(part) for part in text.split("%s"))
named = []
for texts in json.load(open(sys.argv[1], encoding="utf-8")).values():
    ends = "(?:" + "|".join(re.escape(t) for t in texts.values()) + ")$"
    named += [(key, re.compile(pattern(text) + " " + ends)) for key, text in texts.items() if "%s" in text]
    named += [(key, re.compile(re.escape(text) + "$")) for key, text in texts.items() if "%s" not in text]
for line in sys.stdin.read().splitlines():
    print(next((key for key, found in named if found.match(line)), line))
' "$TESSARO_SOURCE/data/language.json" | paste -sd,
}
