/*
 * Implements the library's extern "C" entry points against one process-wide State guarded by a
 * mutex. Every entry point except the device, Hex2Dec and isWin11 queries appends a Call to the
 * log. The stateful ones also update the trigger table, the app profiles, the slowdown modifier or
 * the stored callback. Tests set the devices and the isWin11 answer through the fake_vxlib
 * functions and read back copies of the rest. Reset clears everything, so a test that skips it
 * sees what earlier tests left behind.
 */
#include "support/fake_vxlib.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "catalog/common/utf.h"
#include "vxlib/exports/hex.h"
#include "vxlib/profiles/app_profiles.h"
#include "vxlib/triggers/table.h"

namespace fake_vxlib {
namespace {

// The mutex guards every other field; each function here takes it before touching them.
struct State {
  std::mutex mutex;
  std::vector<Call> calls;
  vxlib::TriggerTable triggers;
  vxlib::AppProfiles profiles;
  std::vector<VX_ITEM_DEF> devices;
  VX_CALLBACK callback = nullptr;
  int slowdown = 0;
  bool win11 = true;
};

State& S() {
  // A function-local static is built on first use, with thread-safe initialisation guaranteed by
  // the language.
  static State state;
  return state;
}

// Takes the lock itself, so functions that already hold it push to calls directly, since
// std::mutex is not recursive.
void Log(Call call) {
  std::lock_guard lock(S().mutex);
  S().calls.push_back(std::move(call));
}

// A null pointer becomes an empty string, so Call::text is always valid.
std::u16string Text(const char16_t* t) { return t ? std::u16string(t) : std::u16string(); }

}  // namespace

// Restores win11 to true as well as emptying the logs, tables and callback.
void Reset() {
  std::lock_guard lock(S().mutex);
  S().calls.clear();
  S().triggers.Clear();
  S().profiles.Clear();
  S().devices.clear();
  S().callback = nullptr;
  S().slowdown = 0;
  S().win11 = true;
}

// Returns a copy, so callers can inspect it while other threads keep logging.
std::vector<Call> Calls() {
  std::lock_guard lock(S().mutex);
  return S().calls;
}

std::vector<Call> CallsNamed(const std::string& op) {
  std::vector<Call> out;
  // Filters the copy from Calls outside the lock, which Calls has already released.
  for (auto& c : Calls())
    if (c.op == op) out.push_back(c);
  return out;
}

std::vector<VX_TRIGGER_DEF> InstalledTriggers() {
  std::lock_guard lock(S().mutex);
  return S().triggers.triggers();
}

std::vector<vxlib::AppProfile> Profiles() {
  std::lock_guard lock(S().mutex);
  return S().profiles.profiles();
}

void SetDevices(const std::vector<VX_ITEM_DEF>& devices) {
  std::lock_guard lock(S().mutex);
  S().devices = devices;
}

VX_CALLBACK Callback() {
  std::lock_guard lock(S().mutex);
  return S().callback;
}

int SlowdownModifier() {
  std::lock_guard lock(S().mutex);
  return S().slowdown;
}

void SetWin11(bool win11) {
  std::lock_guard lock(S().mutex);
  S().win11 = win11;
}

}  // namespace fake_vxlib

using fake_vxlib::Call;
using fake_vxlib::Log;
using fake_vxlib::S;

extern "C" {

int VX_SetCutCursor(int cursor_id, void*, const int*, void*) {
  Log({"VX_SetCutCursor", {}, {cursor_id}, {}});
  return 1;
}
void VX_SetHinst(void*) { Log({"VX_SetHinst", {}, {}, {}}); }
// The lock is held in an inner scope and released before Log, which locks again.
int VX_InitLib(VX_CALLBACK callback, const VX_FILTER_DEF*, int count) {
  {
    std::lock_guard lock(S().mutex);
    S().callback = callback;
  }
  Log({"VX_InitLib", {}, {count}, {}});
  return 1;
}
int VX_GetDeviceCount(void) {
  std::lock_guard lock(S().mutex);
  return static_cast<int>(S().devices.size());
}
VX_ITEM_DEF VX_GetDeviceInfoByIndex(int index) {
  std::lock_guard lock(S().mutex);
  VX_ITEM_DEF item{};
  // An index outside the device list gives an all-zero record instead of failing.
  if (index >= 0 && static_cast<size_t>(index) < S().devices.size()) item = S().devices[index];
  return item;
}
int VX_RefreshInfo(void) {
  Log({"VX_RefreshInfo", {}, {}, {}});
  return 1;
}
int VX_SetTriggerEvent(VX_TRIGGER_DEF trigger) {
  std::lock_guard lock(S().mutex);
  // The log entry and the table change happen under one lock, so no reader sees one without the
  // other.
  S().calls.push_back({"VX_SetTriggerEvent", trigger, {}, {}});
  S().triggers.Set(trigger);
  return 1;
}
int VX_RemoveModelTriggerEvent(VX_TRIGGER_DEF trigger) {
  std::lock_guard lock(S().mutex);
  S().calls.push_back({"VX_RemoveModelTriggerEvent", trigger, {}, {}});
  S().triggers.Remove(trigger);
  return 1;
}
int VX_ClearAllTriggerEvent(void) {
  std::lock_guard lock(S().mutex);
  S().calls.push_back({"VX_ClearAllTriggerEvent", {}, {}, {}});
  S().triggers.Clear();
  return 1;
}
int VX_SetSlowdoenModifier(int modifiers, int count) {
  std::lock_guard lock(S().mutex);
  // Both arguments are logged, but only modifiers is kept for SlowdownModifier.
  S().calls.push_back({"VX_SetSlowdoenModifier", {}, {modifiers, count}, {}});
  S().slowdown = modifiers;
  return 1;
}
int vx_checkFunctionClose(void) {
  Log({"vx_checkFunctionClose", {}, {}, {}});
  return 1;
}
int VX_SetErrStr(int index, const char16_t* text) {
  Log({"VX_SetErrStr", {}, {index}, fake_vxlib::Text(text)});
  return 1;
}
int VX_SetFontSize(const char16_t* font_name, int size) {
  Log({"VX_SetFontSize", {}, {size}, fake_vxlib::Text(font_name)});
  return 1;
}
int VX_MISC_CreateRoundPath(void*, int x, int y, int width, int height, int radius, int) {
  Log({"VX_MISC_CreateRoundPath", {}, {x, y, width, height, radius}, {}});
  return 1;
}
// A null text gives 0 without calling HexToInt.
int VX_MISC_Hex2Dec(const char16_t* text) { return text ? vxlib::HexToInt(text) : 0; }
bool isWin11(void) {
  std::lock_guard lock(S().mutex);
  return S().win11;
}
int VX_Stop(void) {
  Log({"VX_Stop", {}, {}, {}});
  return 1;
}
int VX_SetButtonMask(uint32_t handle, uint32_t m1, uint32_t m2, uint32_t m3, uint32_t sub_id) {
  Log({"VX_SetButtonMask",
       {},
       {static_cast<int>(handle), static_cast<int>(m1), static_cast<int>(m2), static_cast<int>(m3),
        static_cast<int>(sub_id)},
       {}});
  return 1;
}
int VX_SetAppProfile(const char16_t* program, const VX_TRIGGER_DEF* triggers, int count) {
  std::lock_guard lock(S().mutex);
  // The call is logged before the checks, so rejected calls still appear in the log.
  S().calls.push_back({"VX_SetAppProfile", {}, {count}, fake_vxlib::Text(program)});
  // A null program, a negative count, or a positive count with no triggers returns 0 and leaves
  // the profiles unchanged; count 0 with null triggers is allowed.
  if (!program || count < 0 || (count > 0 && !triggers)) return 0;
  return S().profiles.Set(program, {triggers, static_cast<size_t>(count)}) ? 1 : 0;
}
int VX_FreeLib(void) {
  Log({"VX_FreeLib", {}, {}, {}});
  return 1;
}

}  // extern "C"
