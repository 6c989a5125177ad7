/*
 * Runs lock, display-off and open requests for SystemRequests through a RequestQueue, handing it
 * PerformSystemRequest as the work and Launch as the way to start a thread. Launch takes a
 * reference to the library and starts an unjoined thread that owns its body. RequestThread enters
 * a single-threaded COM apartment, runs the body and destroys both, then drops the reference and
 * exits in one call. Submit copies the function's url, up to its first zero, into the target.
 */
#include "vxlib/real_pc/system_requests_win.h"

#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include <memory>
#include <string>

#include "vxlib/win32/library_module_win.h"

namespace vxlib {

namespace {

// The shell may use COM for what it opens.
class ComApartment {
 public:
  // CoUninitialize runs only if this call succeeded, which includes S_FALSE for an apartment that
  // already existed.
  ComApartment() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (ok_) CoUninitialize();
  }

 private:
  bool ok_;
};

void PerformSystemRequest(SystemRequest request, const std::u16string& target) {
  switch (request) {
    case SystemRequest::kLock:
      LockWorkStation();
      break;
    case SystemRequest::kDisplayOff:
      // Posted, not sent, so a hung window cannot stall this thread; lparam 2 asks the displays to
      // power off.
      PostMessageW(HWND_BROADCAST, WM_SYSCOMMAND, SC_MONITORPOWER, 2);
      break;
    case SystemRequest::kOpen:
      // An empty target opens nothing.
      if (!target.empty()) {
        ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(target.c_str()), nullptr, nullptr,
                      SW_SHOWNORMAL);
      }
      break;
    case SystemRequest::kNone:
      break;
  }
}

DWORD WINAPI RequestThread(void* parameter) {
  {
    // Takes ownership of the body that Launch released. The inner block destroys the body and the
    // apartment first, because FreeLibraryAndExitThread never returns.
    const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(parameter));
    ComApartment com;
    (*body)();
  }
  // Gives back the reference taken at the launch: the library stays loaded
  // until this thread is out of its code.
  FreeLibraryAndExitThread(LibraryModule(), 0);
}

// A thread that nobody joins, holding a reference to the library.
bool Launch(std::function<void()> body) {
  HMODULE library = nullptr;
  // Without GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT this adds a reference to the module
  // holding RequestThread.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&RequestThread),
                          &library)) {
    return false;
  }
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  HANDLE thread = CreateThread(nullptr, 0, RequestThread, owned.get(), 0, nullptr);
  if (!thread) {
    // No thread was created, so the reference is given back and owned frees the body.
    FreeLibrary(library);
    return false;
  }
  // From here the thread owns the body.
  owned.release();
  // Closing the handle does not stop the thread; it runs on unjoined.
  CloseHandle(thread);
  return true;
}

}  // namespace

SystemRequests::SystemRequests() : queue_(PerformSystemRequest, Launch) {}

void SystemRequests::Submit(SystemRequest request, const VX_FUNCTION_DEF& f) {
  std::u16string target;
  // Stops at the first zero or at the array's end, so a url that fills the array without a
  // terminator is copied whole.
  for (size_t i = 0; i < std::size(f.url) && f.url[i] != 0; ++i) target.push_back(f.url[i]);
  queue_.Submit(request, std::move(target));
}

}  // namespace vxlib
