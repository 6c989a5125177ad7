// A screen reader's view of Tessaro through MSAA, from another process, as
// the system's reader proxies see it: the client object of a window and
// its children, a child's default action, and the WinEvents Tessaro sends.
//
//   msaa_client.exe main               the main window ("Vornel"): a line
//   msaa_client.exe menu                for the window, then one per child:
//                                       "<id>|<role>|<states>|<name>|<action>|<value>"
//                                       in UTF-8; `menu` walks the newest
//                                       popup list or key capture dialog
//   msaa_client.exe do main|menu NAME   the default action of the child named
//                                       NAME; status 1 when none is, 2 when
//                                       the action failed
//   msaa_client.exe events FILE         appends "<event>|<id>|<name>" per
//                                       focus, menu start and end, state and
//                                       name change of Tessaro's windows to
//                                       FILE ("ready" first) until ended
// clang-format off
#include <windows.h>
#include <oleacc.h>
// clang-format on

#include <cstdio>
#include <cwchar>
#include <deque>
#include <string>
#include <vector>

#include "catalog/common/com_ref_win.h"

namespace {

std::string Utf8(const std::wstring& text) {
  const int length = static_cast<int>(text.size());
  const int needed = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(needed > 0 ? needed : 0), '\0');
  if (needed > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), needed, nullptr, nullptr);
  return bytes;
}

using Accessible = tessaro::ComRef<IAccessible>;

VARIANT Child(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::wstring Taken(BSTR text) {
  std::wstring copy = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return copy;
}

std::wstring NameOf(IAccessible* object, LONG id) {
  BSTR name = nullptr;
  object->get_accName(Child(id), &name);
  return Taken(name);
}

std::string RoleName(LONG role) {
  switch (role) {
    case ROLE_SYSTEM_CLIENT:
      return "client";
    case ROLE_SYSTEM_DIALOG:
      return "dialog";
    case ROLE_SYSTEM_MENUPOPUP:
      return "popup menu";
    case ROLE_SYSTEM_MENUITEM:
      return "menu item";
    case ROLE_SYSTEM_PUSHBUTTON:
      return "push button";
    case ROLE_SYSTEM_CHECKBUTTON:
      return "check box";
    case ROLE_SYSTEM_SEPARATOR:
      return "separator";
    case ROLE_SYSTEM_STATICTEXT:
      return "text";
  }
  return "role " + std::to_string(role);
}

std::string StateNames(LONG state) {
  const struct {
    LONG flag;
    const char* name;
  } names[] = {{STATE_SYSTEM_FOCUSED, "focused"},         {STATE_SYSTEM_CHECKED, "checked"},
               {STATE_SYSTEM_UNAVAILABLE, "unavailable"}, {STATE_SYSTEM_HASPOPUP, "haspopup"},
               {STATE_SYSTEM_EXPANDED, "expanded"},       {STATE_SYSTEM_FOCUSABLE, "focusable"},
               {STATE_SYSTEM_OFFSCREEN, "offscreen"}};
  std::string text;
  for (const auto& n : names) {
    if (!(state & n.flag)) continue;
    if (!text.empty()) text += ',';
    text += n.name;
  }
  return text;
}

std::string Line(IAccessible* object, LONG id) {
  VARIANT role, state;
  VariantInit(&role);
  VariantInit(&state);
  object->get_accRole(Child(id), &role);
  object->get_accState(Child(id), &state);
  BSTR action = nullptr;
  object->get_accDefaultAction(Child(id), &action);
  BSTR value = nullptr;
  object->get_accValue(Child(id), &value);
  return std::to_string(id) + "|" + RoleName(role.vt == VT_I4 ? role.lVal : -1) + "|" +
         StateNames(state.vt == VT_I4 ? state.lVal : 0) + "|" + Utf8(NameOf(object, id)) + "|" + Utf8(Taken(action)) +
         "|" + Utf8(Taken(value));
}

HWND MainWindow() { return FindWindowW(L"#32770", L"Vornel"); }

// The newest visible popup list or key capture dialog (the untitled
// windows): top-level windows come topmost first.
HWND NewestMenu() {
  struct Search {
    DWORD process;
    HWND found;
  } search{0, nullptr};
  GetWindowThreadProcessId(MainWindow(), &search.process);
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != s->process || !IsWindowVisible(window) || GetWindowTextLengthW(window) != 0) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool ClientObject(const wchar_t* which, Accessible& object) {
  HWND window = std::wcscmp(which, L"menu") == 0 ? NewestMenu() : MainWindow();
  if (!window) {
    std::fprintf(stderr, "msaa_client: no %ls window\n", which);
    return false;
  }
  const HRESULT result = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                    reinterpret_cast<void**>(object.out()));
  if (FAILED(result) || !object.get()) {
    std::fprintf(stderr, "msaa_client: no client object (0x%08lx)\n", static_cast<unsigned long>(result));
    return false;
  }
  return true;
}

int Walk(const wchar_t* which) {
  Accessible object;
  if (!ClientObject(which, object)) return 2;
  LONG count = 0;
  if (FAILED(object->get_accChildCount(&count))) return 2;
  for (LONG id = 0; id <= count; ++id) std::printf("%s\n", Line(object.get(), id).c_str());
  return 0;
}

int Act(const wchar_t* which, const wchar_t* name) {
  Accessible object;
  if (!ClientObject(which, object)) return 2;
  LONG count = 0;
  object->get_accChildCount(&count);
  for (LONG id = 1; id <= count; ++id) {
    if (NameOf(object.get(), id) != name) continue;
    const HRESULT result = object->accDoDefaultAction(Child(id));
    // The action may end the window's thread (a dialog's cancel), and
    // Wine's COM then waits for ever on the release of the object: leave
    // without it, as a reader that ends holding the object would.
    if (SUCCEEDED(result)) ExitProcess(0);
    std::fprintf(stderr, "msaa_client: the default action failed (0x%08lx)\n", static_cast<unsigned long>(result));
    return 2;
  }
  std::fprintf(stderr, "msaa_client: no child named %s\n", Utf8(name).c_str());
  return 1;
}

FILE* event_file = nullptr;

struct HeardEvent {
  DWORD event;
  HWND window;
  LONG child;
};
std::deque<HeardEvent> heard;
bool telling = false;

const char* EventName(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS:
      return "focus";
    case EVENT_SYSTEM_MENUPOPUPSTART:
      return "menustart";
    case EVENT_SYSTEM_MENUPOPUPEND:
      return "menuend";
    case EVENT_OBJECT_STATECHANGE:
      return "state";
    case EVENT_OBJECT_NAMECHANGE:
      return "name";
  }
  return nullptr;
}

void Tell(const HeardEvent& e) {
  std::wstring child_name;
  Accessible object;
  VARIANT id;
  VariantInit(&id);
  if (e.event != EVENT_SYSTEM_MENUPOPUPEND &&
      SUCCEEDED(AccessibleObjectFromEvent(e.window, static_cast<DWORD>(OBJID_CLIENT), static_cast<DWORD>(e.child),
                                          object.out(), &id)) &&
      object) {
    BSTR text = nullptr;
    object->get_accName(id, &text);
    child_name = Taken(text);
  }
  std::fprintf(event_file, "%s|%ld|%s\n", EventName(e.event), static_cast<long>(e.child), Utf8(child_name).c_str());
  std::fflush(event_file);
}

// Reading a name calls into Tessaro, and while the call waits the next
// events arrive: they queue behind it, so the file keeps their order.
void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object_id, LONG child, DWORD, DWORD) {
  if (!EventName(event) || object_id != OBJID_CLIENT) return;
  heard.push_back({event, window, child});
  if (telling) return;
  telling = true;
  while (!heard.empty()) {
    const HeardEvent next = heard.front();
    heard.pop_front();
    Tell(next);
  }
  telling = false;
}

int Events(const wchar_t* path) {
  event_file = _wfopen(path, L"ab");
  if (!event_file) {
    std::fprintf(stderr, "msaa_client: cannot write %s\n", Utf8(path).c_str());
    return 2;
  }
  DWORD process = 0;
  GetWindowThreadProcessId(MainWindow(), &process);
  if (!process) {
    std::fprintf(stderr, "msaa_client: no main window\n");
    return 2;
  }
  const HWINEVENTHOOK menus = SetWinEventHook(EVENT_SYSTEM_MENUPOPUPSTART, EVENT_SYSTEM_MENUPOPUPEND, nullptr, OnEvent,
                                              process, 0, WINEVENT_OUTOFCONTEXT);
  const HWINEVENTHOOK objects =
      SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, OnEvent, process, 0, WINEVENT_OUTOFCONTEXT);
  if (!menus || !objects) {
    std::fprintf(stderr, "msaa_client: no WinEvent hook (error %lu)\n", GetLastError());
    return 2;
  }
  std::fprintf(event_file, "ready\n");
  std::fflush(event_file);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
  int status = 2;
  if (argc == 2 && (std::wcscmp(argv[1], L"main") == 0 || std::wcscmp(argv[1], L"menu") == 0)) {
    status = Walk(argv[1]);
  } else if (argc == 4 && std::wcscmp(argv[1], L"do") == 0) {
    status = Act(argv[2], argv[3]);
  } else if (argc == 3 && std::wcscmp(argv[1], L"events") == 0) {
    status = Events(argv[2]);
  } else {
    std::fprintf(stderr, "usage: msaa_client main|menu | do main|menu NAME | events FILE\n");
  }
  CoUninitialize();
  return status;
}
