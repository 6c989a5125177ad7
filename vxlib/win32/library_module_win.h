// The library's own module, VXLIB.dll: for its window classes and hooks,
// and for the reference that keeps it loaded while a thread of its runs.
#pragma once

#include <windows.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace vxlib {

inline HINSTANCE LibraryModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

// Keeps the library loaded until the process ends, whoever frees it: for
// when something of its own outlives VX_FreeLib that the system would
// still call (a window whose WM_CLOSE waits on another thread, its crash
// filter behind a filter installed after it, which hands on to it).
inline void KeepLibraryLoaded() {
  HMODULE pinned = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCWSTR>(LibraryModule()), &pinned);
}

}  // namespace vxlib
