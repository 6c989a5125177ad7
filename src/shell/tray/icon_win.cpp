#include "shell/tray/icon_win.h"

#include <shellapi.h>

#include "catalog/common/utf.h"

namespace tessaro {

TrayIcon::TrayIcon(HWND window, HINSTANCE instance, int icon_resource, const wchar_t* tip)
    : icon_(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(icon_resource), IMAGE_ICON, 64, 64, 0))) {
  data_.cbSize = sizeof data_;
  data_.hWnd = window;
  data_.uID = kTrayIconId;
  // Version 4 hides the standard tooltip unless asked for.
  data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
  data_.uCallbackMessage = kTrayCallbackMessage;
  data_.hIcon = icon_.get();
  CopyToField(reinterpret_cast<const char16_t*>(tip), reinterpret_cast<char16_t*>(data_.szTip),
              sizeof data_.szTip / sizeof data_.szTip[0]);
}

TrayIcon::~TrayIcon() { Shell_NotifyIconW(NIM_DELETE, &data_); }

bool TrayIcon::Add() {
  // An add that timed out may still have reached the shell: then the icon
  // is there, and only a change of it succeeds.
  if (!Shell_NotifyIconW(NIM_ADD, &data_) && !Shell_NotifyIconW(NIM_MODIFY, &data_)) return false;
  // Selectable with the keyboard; the version is forgotten with the icon.
  NOTIFYICONDATAW version = data_;
  version.uVersion = NOTIFYICON_VERSION_4;
  Shell_NotifyIconW(NIM_SETVERSION, &version);
  return true;
}

}  // namespace tessaro
