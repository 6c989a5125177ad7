/*
 * Lowers and restores the system pointer speed for PointerSpeed, keeping the user's speed in a
 * per-user registry value while it is lowered. Lower reads the current speed, writes it to the
 * registry and tells held, and only then slows the pointer. Restore sets the speed back, tells
 * held and deletes the value. RecoverSaved applies and deletes a value a previous run left behind.
 * A set user_speed_ marks the speed as lowered, so a repeated Lower or Restore does nothing.
 */
#include "vxlib/real_pc/pointer_speed_win.h"

#include <windows.h>

#include <utility>

#include "vxlib/actions/slowdown.h"

namespace vxlib {

namespace {

constexpr wchar_t kKeyPath[] = L"Software\\Vornel\\VXLIB";
constexpr wchar_t kValueName[] = L"SavedMouseSpeed";

// Owns a key opened through out() and closes it at scope exit, including on the early returns in
// WriteSaved and DeleteSaved.
class UniqueKey {
 public:
  UniqueKey() = default;
  UniqueKey(const UniqueKey&) = delete;
  UniqueKey& operator=(const UniqueKey&) = delete;
  ~UniqueKey() {
    if (key_) RegCloseKey(key_);
  }
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::optional<int> ReadSaved() {
  DWORD value = 0;
  DWORD size = sizeof value;
  // Opens and reads in one call, so no key stays open; with RRF_RT_REG_DWORD, a value of any other
  // type fails and gives nullopt.
  if (RegGetValueW(HKEY_CURRENT_USER, kKeyPath, kValueName, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

void WriteSaved(int speed) {
  UniqueKey key;
  // Creates the key path if it is absent; if that fails, nothing is saved and this lowering has no
  // crash recovery.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.out(), nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  const DWORD value = static_cast<DWORD>(speed);
  RegSetValueExW(key.get(), kValueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

void DeleteSaved() {
  UniqueKey key;
  // Opens rather than creates: with no key there is nothing to delete.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, KEY_SET_VALUE, key.out()) != ERROR_SUCCESS) return;
  RegDeleteValueW(key.get(), kValueName);
}

std::optional<int> CurrentSpeed() {
  int speed = 0;
  if (!SystemParametersInfoW(SPI_GETMOUSESPEED, 0, &speed, 0)) return std::nullopt;
  return speed;
}

// For this session only: the user's stored setting stays as it is.
void SetSpeed(int speed) {
  // SPI_SETMOUSESPEED takes the speed in the pointer argument itself, hence the integer cast.
  SystemParametersInfoW(SPI_SETMOUSESPEED, 0, reinterpret_cast<void*>(static_cast<intptr_t>(speed)), 0);
}

// The range the system speed setting uses; a value read outside it is not applied.
bool ValidSpeed(int speed) { return speed >= 1 && speed <= 20; }

}  // namespace

void PointerSpeed::RecoverSaved() {
  const auto saved = ReadSaved();
  if (!saved) return;
  // An invalid saved value is not applied but is still deleted, so later starts do not find it
  // again.
  if (ValidSpeed(*saved)) SetSpeed(*saved);
  DeleteSaved();
}

void PointerSpeed::Lower() {
  // If the speed is already lowered, the first saved speed is kept; reading again would store the
  // slowed speed as the user's.
  if (user_speed_) return;
  const auto speed = CurrentSpeed();
  if (!speed || !ValidSpeed(*speed)) return;
  // Saved before lowering: a crash in between must not lose it.
  WriteSaved(*speed);
  held_.SpeedLowered(*speed);
  user_speed_ = speed;
  SetSpeed(SlowedSpeed(*speed));
}

void PointerSpeed::Restore() {
  if (!user_speed_) return;
  // The exchange clears user_speed_ as it sets the speed, so a later Restore or the destructor
  // does nothing; for example, a user speed of 10 is set back once.
  SetSpeed(*std::exchange(user_speed_, std::nullopt));
  held_.SpeedRestored();
  DeleteSaved();
}

}  // namespace vxlib
