#include "ui/panel/focus.h"

namespace tessaro {
namespace {

int StopCount(const PanelFocus& focus) { return static_cast<int>(focus.order.size()); }

int IndexOf(const PanelFocus& focus, const PanelWidget* widget) {
  for (int i = 0; i < StopCount(focus); ++i)
    if (focus.order[i].widget == widget) return i;
  return -1;
}

bool Takes(const PanelFocus& focus, int i) { return focus.order[i].widget && TakesPart(*focus.order[i].widget); }

bool SameGroup(const PanelFocus& focus, int a, int b) {
  return focus.order[a].group != 0 && focus.order[a].group == focus.order[b].group;
}

// The first stop of i's group that can take the focus (i itself outside a
// group).
int GroupEntry(const PanelFocus& focus, int i) {
  int first = i;
  while (first > 0 && SameGroup(focus, first - 1, i)) --first;
  for (int j = first; j < StopCount(focus) && (j == i || SameGroup(focus, j, i)); ++j)
    if (Takes(focus, j)) return j;
  return i;
}

// The next Tab stop round the order from `from` (-1: none focused), leaving
// `from`'s group.
int NextTabStop(const PanelFocus& focus, int from, int step) {
  const int count = StopCount(focus);
  int i = from >= 0 ? from : (step > 0 ? -1 : count);
  for (int n = 0; n < count; ++n) {
    i = (i + step + count) % count;
    if (from >= 0 && (i == from || SameGroup(focus, i, from))) continue;
    if (Takes(focus, i)) return GroupEntry(focus, i);
  }
  return from >= 0 && Takes(focus, from) ? from : -1;
}

// The neighbour within `from`'s group, or `from` at its end.
int GroupNeighbour(const PanelFocus& focus, int from, int step) {
  if (from < 0 || focus.order[from].group == 0) return from;
  for (int i = from + step; i >= 0 && i < StopCount(focus) && SameGroup(focus, i, from); i += step)
    if (Takes(focus, i)) return i;
  return from;
}

}  // namespace

bool MoveFocus(PanelFocus& focus, FocusMove move) {
  const int from = IndexOf(focus, focus.focused);
  int to = from;
  switch (move) {
    case FocusMove::kNext:
      to = NextTabStop(focus, from, 1);
      break;
    case FocusMove::kPrevious:
      to = NextTabStop(focus, from, -1);
      break;
    case FocusMove::kUp:
      to = GroupNeighbour(focus, from, -1);
      break;
    case FocusMove::kDown:
      to = GroupNeighbour(focus, from, 1);
      break;
  }
  PanelWidget* target = to >= 0 ? focus.order[to].widget : nullptr;
  const bool changed = target != focus.focused || !focus.shown;
  focus.focused = target;
  focus.shown = true;
  return changed;
}

bool KeepFocusValid(PanelFocus& focus) {
  const int at = IndexOf(focus, focus.focused);
  if (at >= 0 && Takes(focus, at)) return false;
  if (!focus.focused) return false;
  // The nearest that can: a row of its own group above or below, else the
  // next stop.
  int next = GroupNeighbour(focus, at, -1);
  if (next == at) next = GroupNeighbour(focus, at, 1);
  if (next == at) next = NextTabStop(focus, at, 1);
  focus.focused = next >= 0 ? focus.order[next].widget : nullptr;
  return true;
}

PanelWidget* ShownFocus(const PanelFocus& focus) {
  return focus.shown && focus.focused && TakesPart(*focus.focused) ? focus.focused : nullptr;
}

}  // namespace tessaro
