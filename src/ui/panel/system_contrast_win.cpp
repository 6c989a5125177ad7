/*
 * Reports the system's high-contrast state: while the mode is on, seven system colours are read
 * through GetSysColor and converted by ArgbOfColorref. A failed query counts as off.
 */
#include "ui/panel/system_contrast_win.h"

#include "ui/panel/high_contrast.h"

namespace tessaro {
namespace {

uint32_t SystemColor(int index) { return ArgbOfColorref(GetSysColor(index)); }

}  // namespace

std::optional<SystemColors> SystemHighContrast() {
  HIGHCONTRASTW setting{};
  setting.cbSize = sizeof setting;
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) ||
      !(setting.dwFlags & HCF_HIGHCONTRASTON))
    return std::nullopt;
  return SystemColors{SystemColor(COLOR_WINDOW),        SystemColor(COLOR_WINDOWTEXT), SystemColor(COLOR_HIGHLIGHT),
                      SystemColor(COLOR_HIGHLIGHTTEXT), SystemColor(COLOR_BTNFACE),    SystemColor(COLOR_BTNTEXT),
                      SystemColor(COLOR_GRAYTEXT)};
}

bool IsContrastChange(UINT message, WPARAM wparam) {
  // WM_SETTINGCHANGE carries the changed setting's action in wparam, so only a high-contrast
  // change qualifies.
  return message == WM_SYSCOLORCHANGE || (message == WM_SETTINGCHANGE && wparam == SPI_SETHIGHCONTRAST);
}

}  // namespace tessaro
