// The shipped driver library loaded and freed by a host at run time, as a
// program other than Tessaro may do: once freed, nothing of its own may be
// left for the system to call into (a crash filter, a window class), unless
// something the host did afterwards still leads into it, when it must stay.
// This program links the library's test build, a module of another name, so
// the shipped one is loaded here by name alone.
#include <gtest/gtest.h>
#include <windows.h>

#include "support/vxlib_records.h"
#include "vxlib.h"
#include "wine/support/unix_command.h"

namespace {

using tessaro::test::PumpMessagesFor;

constexpr wchar_t kLibrary[] = L"VXLIB.dll";
constexpr const wchar_t* kClasses[] = {L"VxlibEventWindow", L"VxlibRawInput", L"VxlibSystemWatch"};

bool host_filter_reached = false;
LONG WINAPI HostFilter(EXCEPTION_POINTERS*) {
  host_filter_reached = true;
  return EXCEPTION_CONTINUE_SEARCH;
}

LONG WINAPI LaterHostFilter(EXCEPTION_POINTERS*) { return EXCEPTION_CONTINUE_SEARCH; }

void IgnoreEvent(VX_CALLBACK_EVENT) {}

const VX_FILTER_DEF kMouse = test_support::Filter(200, 0xfe, 0x9000, 0xfe);

// The shipped library, loaded and started with the real backend on this
// thread, its first events handled.
class LoadedLibrary {
 public:
  LoadedLibrary() : module_(LoadLibraryW(kLibrary)) {
    if (!module_) return;
    free_lib_ = Export<decltype(&VX_FreeLib)>("VX_FreeLib");
    const auto init = Export<decltype(&VX_InitLib)>("VX_InitLib");
    started_ = init && free_lib_ && init(IgnoreEvent, &kMouse, 1) == 1;
    PumpMessagesFor(300);
  }
  bool started() const { return started_; }
  HMODULE module() const { return module_; }
  // VX_FreeLib, then the host's FreeLibrary.
  void Free() {
    free_lib_();
    PumpMessagesFor(100);
    FreeLibrary(module_);
  }

 private:
  template <class F>
  F Export(const char* name) const {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module_, name)));
  }

  HMODULE module_;
  decltype(&VX_FreeLib) free_lib_ = nullptr;
  bool started_ = false;
};

bool ClassRegistered(HMODULE module, const wchar_t* name) {
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  return GetClassInfoExW(module, name, &info) != 0;
}

}  // namespace

TEST(VxlibUnload, AFreedLibraryLeavesNoFilterAndNoWindowClass) {
  SetUnhandledExceptionFilter(HostFilter);
  LoadedLibrary library;
  ASSERT_TRUE(library.started());
  const HMODULE module = library.module();
  ASSERT_TRUE(ClassRegistered(module, kClasses[0]));
  const LPTOP_LEVEL_EXCEPTION_FILTER front = SetUnhandledExceptionFilter(nullptr);
  SetUnhandledExceptionFilter(front);
  ASSERT_NE(front, HostFilter) << "the running library installed no crash filter";
  library.Free();

  EXPECT_EQ(GetModuleHandleW(kLibrary), nullptr) << "the library stayed loaded";
  for (const wchar_t* name : kClasses) EXPECT_FALSE(ClassRegistered(module, name)) << name;
  EXPECT_EQ(SetUnhandledExceptionFilter(HostFilter), HostFilter) << "the library's crash filter stayed in front";
}

// A filter the host installs after the library's hands on to the library's;
// freeing the library then would leave that chain pointing at nothing.
TEST(VxlibUnload, ALibraryAFilterStillLeadsIntoStaysLoaded) {
  SetUnhandledExceptionFilter(HostFilter);
  LoadedLibrary library;
  ASSERT_TRUE(library.started());
  const LPTOP_LEVEL_EXCEPTION_FILTER libraries = SetUnhandledExceptionFilter(LaterHostFilter);
  ASSERT_NE(libraries, HostFilter);
  library.Free();

  ASSERT_NE(GetModuleHandleW(kLibrary), nullptr) << "freed while a filter still leads into it";
  EXCEPTION_RECORD record{};
  record.ExceptionCode = 0xE0584C42;
  CONTEXT context{};
  EXCEPTION_POINTERS pointers{&record, &context};
  host_filter_reached = false;
  EXPECT_EQ(libraries(&pointers), EXCEPTION_CONTINUE_SEARCH);
  EXPECT_TRUE(host_filter_reached) << "the library's filter no longer hands on to the one before it";
}
