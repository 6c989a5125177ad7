/*
 * Serves one hand-drawn window to screen readers through IAccessible. Answer creates a
 * ReaderObject when the first WM_GETOBJECT for the client area arrives and hands it out through
 * LresultFromObject. The object builds a fresh AccessibleView from its AccessibleSource on each
 * call; child id i+1 is item i, and CHILDID_SELF is the window. A default action goes back to the
 * window as a posted registered message, which Answer turns into DoReaderAction. Disconnect, also
 * run by the destructor, cuts the object off from its source, after which its calls return
 * CO_E_OBJNOTCONNECTED.
 */
#include "ui/accessibility/window_accessibility_win.h"

#include <oleacc.h>

#include <atomic>
#include <optional>

namespace tessaro {
namespace {

// A value outside the enum falls back to the client role.
LONG SystemRole(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::kClient:
      return ROLE_SYSTEM_CLIENT;
    case AccessibleRole::kDialog:
      return ROLE_SYSTEM_DIALOG;
    case AccessibleRole::kPopupMenu:
      return ROLE_SYSTEM_MENUPOPUP;
    case AccessibleRole::kPushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::kCheckBox:
      return ROLE_SYSTEM_CHECKBUTTON;
    case AccessibleRole::kMenuItem:
      return ROLE_SYSTEM_MENUITEM;
    case AccessibleRole::kSeparator:
      return ROLE_SYSTEM_SEPARATOR;
    case AccessibleRole::kText:
      return ROLE_SYSTEM_STATICTEXT;
  }
  return ROLE_SYSTEM_CLIENT;
}

// Translates bit by bit: focusable plus focused (33) becomes STATE_SYSTEM_FOCUSABLE |
// STATE_SYSTEM_FOCUSED, and bits not in the table are dropped.
LONG SystemState(uint32_t state) {
  constexpr struct {
    uint32_t own;
    LONG system;
  } kStates[] = {
      {kAccessibleFocused, STATE_SYSTEM_FOCUSED},         {kAccessibleChecked, STATE_SYSTEM_CHECKED},
      {kAccessibleUnavailable, STATE_SYSTEM_UNAVAILABLE}, {kAccessibleHasPopup, STATE_SYSTEM_HASPOPUP},
      {kAccessibleExpanded, STATE_SYSTEM_EXPANDED},       {kAccessibleFocusable, STATE_SYSTEM_FOCUSABLE},
      {kAccessibleOffscreen, STATE_SYSTEM_OFFSCREEN},
  };
  LONG system = 0;
  for (const auto& s : kStates)
    if (state & s.own) system |= s.system;
  return system;
}

HRESULT GiveText(const std::u16string& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // An empty text gives S_FALSE with a null BSTR, the usual answer for a property that has no
  // value.
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT GiveChild(LONG child, VARIANT* out) {
  VariantInit(out);
  out->vt = VT_I4;
  out->lVal = child;
  return S_OK;
}

// VT_EMPTY with S_FALSE means no object in answer, for example a point outside the client area.
HRESULT GiveNothing(VARIANT* out) {
  VariantInit(out);
  return S_FALSE;
}

// The registered message that carries a default action to the window.
UINT ReaderActionMessage() {
  // Registered once per process; the same name always yields the same value, so the poster and the
  // receiver agree on it.
  static const UINT message = RegisterWindowMessageW(L"Tessaro.ReaderAction");
  return message;
}

}  // namespace

// The client area's IAccessible object. It points to its source instead of copying anything, so
// each answer reflects the window as it is now, and it starts with one reference, for its creator.
class ReaderObject final : public IAccessible {
 public:
  ReaderObject(HWND window, AccessibleSource& source) : window_(window), source_(&source) {}

  // The object itself lives on until readers release it; only its link to the window's data is
  // cut.
  void Disconnect() { source_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    // The last Release may come long after the window has gone, which is why the owner clears
    // source_ instead of deleting the object.
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: readers use the interface itself.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!source_) return CO_E_OBJNOTCONNECTED;
    // The parent is the system's standard object for the whole window.
    return AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                      reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    if (!source_) return CO_E_OBJNOTCONNECTED;
    *count = static_cast<LONG>(source_->DescribeForReader().items.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The children are simple elements of this object.
    return Resolve(child).has_value() ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Text(
        child, name, [](const AccessibleView& v) { return v.name; }, [](const AccessibleItem& i) { return i.name; });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Text(
        child, value, [](const AccessibleView& v) { return v.value; },
        [](const AccessibleItem&) { return std::u16string(); });
  }
  // Description, help and shortcut never hold text, but the child id is still checked, so a bad id
  // gives E_INVALIDARG.
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override { return NoText(child, out); }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    const std::optional<Target> target = Resolve(child);
    // A failed Resolve is either a disconnected object or a bad child id; source_ tells which.
    if (!target) return source_ ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
    return GiveChild(SystemRole(target->Item() ? target->Item()->role : target->view.role), role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    const std::optional<Target> target = Resolve(child);
    if (!target) return source_ ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
    if (const AccessibleItem* item = target->Item()) return GiveChild(SystemState(item->state), state);
    LONG own = STATE_SYSTEM_FOCUSABLE;
    // The window counts as focused only when it has the keyboard focus and none of its items does,
    // as in a list with no hot row.
    if (GetFocus() == window_ && target->view.Focused() < 0) own |= STATE_SYSTEM_FOCUSED;
    return GiveChild(own, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override { return NoText(child, out); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    if (topic) *topic = 0;
    return NoText(child, file);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override { return NoText(child, out); }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    if (!source_) return CO_E_OBJNOTCONNECTED;
    // Without the keyboard focus, the window reports no focus at all, not even itself.
    if (GetFocus() != window_) return GiveNothing(focus);
    const int focused = source_->DescribeForReader().Focused();
    // No focused item means the window itself; item i answers as child id i+1.
    return GiveChild(focused < 0 ? CHILDID_SELF : focused + 1, focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    if (!source_) return CO_E_OBJNOTCONNECTED;
    return GiveNothing(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Text(
        child, action, [](const AccessibleView&) { return std::u16string(); },
        [](const AccessibleItem& i) { return i.default_action; });
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT child) override {
    if (!Resolve(child)) return source_ ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    const std::optional<Target> target = Resolve(child);
    if (!target) return source_ ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
    RECT r{};
    if (const AccessibleItem* item = target->Item()) {
      const PixelRect& b = item->bounds;
      r = {b.left, b.top, b.right, b.bottom};
    } else {
      GetClientRect(window_, &r);
    }
    // Item bounds are in client coordinates; mapping both corners gives the screen coordinates
    // that readers expect.
    MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&r), 2);
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    const std::optional<Target> target = Resolve(start);
    if (!target) return source_ ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
    const LONG count = static_cast<LONG>(target->view.items.size());
    LONG to = 0;
    // From the window, only first and last child lead anywhere; from an item, next or down and
    // previous or up step by one, and any other direction leaves to at 0.
    if (!target->Item()) {
      if (direction == NAVDIR_FIRSTCHILD) to = 1;
      if (direction == NAVDIR_LASTCHILD) to = count;
    } else if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) {
      to = target->id + 1;
    } else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) {
      to = target->id - 1;
    }
    // Stepping past either end gives no object rather than an error: next from the last of three
    // items is id 4.
    if (to < 1 || to > count) return GiveNothing(end);
    return GiveChild(to, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
    if (!out) return E_POINTER;
    if (!source_) return CO_E_OBJNOTCONNECTED;
    POINT p{x, y};
    // Readers pass screen coordinates; converting them lets them be compared with the item bounds.
    ScreenToClient(window_, &p);
    RECT client{};
    GetClientRect(window_, &client);
    if (!PtInRect(&client, p)) return GiveNothing(out);
    const AccessibleView view = source_->DescribeForReader();
    for (size_t i = 0; i < view.items.size(); ++i) {
      const PixelRect& b = view.items[i].bounds;
      // The first item containing the point wins; right and bottom edges are exclusive, as with
      // RECT.
      if (p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom)
        return GiveChild(static_cast<LONG>(i) + 1, out);
    }
    // A point inside the client area but on no item is the window itself.
    return GiveChild(CHILDID_SELF, out);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    const std::optional<Target> target = Resolve(child);
    if (!target) return source_ ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
    const AccessibleItem* item = target->Item();
    // The window, and any item without an action name such as a separator, has nothing to do.
    if (!item || item->default_action.empty()) return DISP_E_MEMBERNOTFOUND;
    // Posted, not sent, so the action runs later as the window handles its messages, not inside
    // the reader's call; wparam carries the item index, the child id minus one.
    return PostMessageW(window_, ReaderActionMessage(), static_cast<WPARAM>(target->id - 1), 0) ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // The window's description and, for a child id, its item.
  struct Target {
    AccessibleView view;
    LONG id = CHILDID_SELF;
    // The child's item, or null for the window itself.
    const AccessibleItem* Item() const {
      // Only for ids that Resolve has checked; child id 1 is item 0.
      return id == CHILDID_SELF ? nullptr : &view.items[static_cast<size_t>(id) - 1];
    }
  };

  // Nothing when disconnected or for an id that names no child.
  std::optional<Target> Resolve(const VARIANT& child) {
    // Only VT_I4 child ids are accepted; VT_EMPTY or any other type counts as a bad id.
    if (!source_ || child.vt != VT_I4) return std::nullopt;
    std::optional<Target> target{std::in_place};
    target->view = source_->DescribeForReader();
    target->id = child.lVal;
    if (child.lVal == CHILDID_SELF) return target;
    // With three items, ids 1 to 3 resolve and 0 is the window; 4 or -2 give nothing.
    if (child.lVal < 1 || static_cast<size_t>(child.lVal) > target->view.items.size()) return std::nullopt;
    return target;
  }

  template <class OfView, class OfItem>
  HRESULT Text(const VARIANT& child, BSTR* out, OfView of_view, OfItem of_item) {
    if (!out) return E_POINTER;
    *out = nullptr;
    const std::optional<Target> target = Resolve(child);
    if (!target) return source_ ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
    return GiveText(target->Item() ? of_item(*target->Item()) : of_view(target->view), out);
  }

  HRESULT NoText(const VARIANT& child, BSTR* out) {
    return Text(
        child, out, [](const AccessibleView&) { return std::u16string(); },
        [](const AccessibleItem&) { return std::u16string(); });
  }

  const HWND window_;
  AccessibleSource* source_;  // null once the window has gone
  // Atomic, so that the count stays right if AddRef and Release are called from more than one
  // thread.
  std::atomic<ULONG> references_{1};
};

WindowAccessibility::WindowAccessibility(AccessibleSource& source) : source_(source) {}

WindowAccessibility::~WindowAccessibility() { Disconnect(); }

// Answers two messages for the window procedure, filling result and returning true: the posted
// reader action, and WM_GETOBJECT for the client area.
bool WindowAccessibility::Answer(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  if (message == ReaderActionMessage()) {
    // wparam is the item index that ReaderObject posted; the source applies it to its items as
    // they are now, which may have changed since.
    source_.DoReaderAction(static_cast<int>(wparam));
    result = 0;
    return true;
  }
  // OBJID_CLIENT is negative, hence the cast to LONG; other object ids, such as OBJID_WINDOW, are
  // left to the default handling.
  if (message != WM_GETOBJECT || static_cast<LONG>(lparam) != OBJID_CLIENT) return false;
  // Created once and then reused, so every reader talks to the same object until Disconnect.
  if (!object_) object_ = ComRef<ReaderObject>(new ReaderObject(window, source_));
  // LresultFromObject takes its own reference for the reader; the reference in object_ stays with
  // this class.
  result = LresultFromObject(__uuidof(IAccessible), wparam, static_cast<IAccessible*>(object_.get()));
  return true;
}

void WindowAccessibility::Disconnect() {
  if (!object_) return;
  object_->Disconnect();
  // Readers in other processes lose their proxies now rather than at their
  // next call.
  CoDisconnectObject(static_cast<IAccessible*>(object_.get()), 0);
  // Drops this class's reference; a later WM_GETOBJECT creates a fresh object.
  object_ = ComRef<ReaderObject>();
}

void TellReaders(HWND window, DWORD event, int item) {
  // Item -1 means the window and item i means child id i+1, matching the ids that ReaderObject
  // hands out.
  NotifyWinEvent(event, window, OBJID_CLIENT, item < 0 ? CHILDID_SELF : item + 1);
}

}  // namespace tessaro
