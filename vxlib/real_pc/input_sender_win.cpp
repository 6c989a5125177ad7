/*
 * Turns the library's input records into SendInput events tagged with kOwnInputTag, and reads the
 * system state an action plan depends on. ToInput maps a key record to a keyboard event with its
 * scan code and flags, and any other record to a mouse event. SendBatch converts the whole batch
 * first, so that it goes to the system in a single call. A process-wide flag lets tests make
 * SendBatch deliver nothing.
 */
#include "vxlib/real_pc/input_sender_win.h"

#include <atomic>
#include <vector>

namespace vxlib {

namespace {

// Atomic, so the test switch and the sending thread need no lock between them.
std::atomic<bool> refuse_input{false};

// Maps a mouse op to its one MOUSEEVENTF flag; which X button is meant, or the wheel amount, comes
// from mouse_data.
DWORD MouseFlags(MouseOp op) {
  switch (op) {
    case MouseOp::kLeftDown:
      return MOUSEEVENTF_LEFTDOWN;
    case MouseOp::kLeftUp:
      return MOUSEEVENTF_LEFTUP;
    case MouseOp::kRightDown:
      return MOUSEEVENTF_RIGHTDOWN;
    case MouseOp::kRightUp:
      return MOUSEEVENTF_RIGHTUP;
    case MouseOp::kMiddleDown:
      return MOUSEEVENTF_MIDDLEDOWN;
    case MouseOp::kMiddleUp:
      return MOUSEEVENTF_MIDDLEUP;
    case MouseOp::kXDown:
      return MOUSEEVENTF_XDOWN;
    case MouseOp::kXUp:
      return MOUSEEVENTF_XUP;
    case MouseOp::kWheel:
      return MOUSEEVENTF_WHEEL;
    case MouseOp::kHorizontalWheel:
      return MOUSEEVENTF_HWHEEL;
  }
  // Reached only for a value outside the enum; the event then carries no flag.
  return 0;
}

}  // namespace

INPUT ToInput(const InputRecord& record) {
  INPUT input{};
  if (record.kind == InputRecord::Kind::kKey) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = record.key;
    // The scan code comes from the current keyboard layout, so the event carries it alongside the
    // virtual key.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(record.key, MAPVK_VK_TO_VSC));
    // For example, releasing an extended key sets both KEYEVENTF_EXTENDEDKEY and KEYEVENTF_KEYUP.
    input.ki.dwFlags = (IsExtendedKey(record.key) ? KEYEVENTF_EXTENDEDKEY : 0) | (record.key_up ? KEYEVENTF_KEYUP : 0);
    input.ki.dwExtraInfo = kOwnInputTag;
  } else {
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MouseFlags(record.mouse);
    // A negative wheel delta travels as its two's complement.
    input.mi.mouseData = static_cast<DWORD>(record.mouse_data);
    input.mi.dwExtraInfo = kOwnInputTag;
  }
  return input;
}

size_t SendBatch(const InputBatch& batch) {
  // Both cases return 0 without calling SendInput, just as a call the system refused entirely
  // would.
  if (batch.empty() || refuse_input.load()) return 0;
  std::vector<INPUT> inputs;
  inputs.reserve(batch.size());
  for (const auto& record : batch) inputs.push_back(ToInput(record));
  // SendInput returns how many events it inserted, so a caller can compare that with batch.size().
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void RefuseInputForTests(bool refuse) { refuse_input = refuse; }

PlanContext CurrentPlanContext(bool screen_clip) {
  PlanContext context;
  context.buttons_swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
  // The high bit is set while the key is down at this moment; VK_CONTROL covers either Ctrl key.
  context.ctrl_down = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
  context.screen_clip = screen_clip;
  return context;
}

bool ScreenClipAvailable() {
  // The tool registers its own protocol; older systems lack both.
  HKEY key = nullptr;
  // Only the key's existence is tested: it is opened for reading and closed at once.
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"ms-screenclip", 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

}  // namespace vxlib
