// The IAccessible object of a hand-drawn window under Wine: what a reader
// reads of the window and its children, where they are on the screen, the
// default action reaching the window later by a posted message, and a
// reader that still holds the object after the window has gone.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <vector>

#include "catalog/common/com_apartment_win.h"
#include "catalog/common/com_ref_win.h"
#include "ui/accessibility/window_accessibility_win.h"
#include "ui/dialog/dialog_ids.h"
#include "ui/dialog/dialog_win.h"

namespace tessaro {
namespace {

// A window of two children: a checked box and an unavailable button.
class ReaderWindow : public Dialog, private AccessibleSource {
 public:
  ReaderWindow() : Dialog(IDD_ITEM_LIST) {}
  // Destroys the window while the reader_ member still exists, since members are torn down only
  // after this body, so WM_DESTROY can still reach reader_ through WindowProc.
  ~ReaderWindow() override { Destroy(); }

  // Item indexes handed to DoReaderAction, in call order; the tests expect child id 1 to arrive
  // here as item 0.
  std::vector<int> actions;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    // The reader gets the first look at every message; whatever it answers is returned and the
    // dialog never sees that message.
    if (LRESULT answer = 0; reader_.Answer(window(), message, wparam, lparam, answer)) return answer;
    // Disconnecting here makes objects a reader still holds answer CO_E_OBJNOTCONNECTED once the
    // window is gone, as the last test checks.
    if (message == WM_DESTROY) reader_.Disconnect();
    return Dialog::WindowProc(message, wparam, lparam);
  }
  void OnOK() override {}
  void OnCancel() override {}

 private:
  // Rectangles are left, top, right, bottom in client coordinates: {10, 50, 110, 70} gives the
  // button a width of 100 and a height of 20.
  AccessibleView DescribeForReader() override {
    AccessibleView view;
    view.name = u"Window";
    view.items = {{u"Left hand",
                   AccessibleRole::kCheckBox,
                   kAccessibleChecked | kAccessibleFocusable,
                   u"Uncheck",
                   {10, 20, 110, 40}},
                  {u"Reset", AccessibleRole::kPushButton, kAccessibleUnavailable, u"", {10, 50, 110, 70}}};
    return view;
  }
  // Runs later, from a posted message, not inside the reader's call.
  void DoReaderAction(int item) override { actions.push_back(item); }

  WindowAccessibility reader_{*this};
};

// Builds a child id VARIANT; it holds no owned data, so it needs no VariantClear.
VARIANT Child(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// Gives an empty string when the call leaves the BSTR null, and frees the BSTR either way.
std::wstring Name(IAccessible& object, LONG id) {
  BSTR name = nullptr;
  object.get_accName(Child(id), &name);
  std::wstring text = name ? name : L"";
  SysFreeString(name);
  return text;
}

// Calls the given IAccessible getter, records a failure unless it returns S_OK, and gives -1 when
// the result is not a VT_I4.
LONG Number(HRESULT (IAccessible::*get)(VARIANT, VARIANT*), IAccessible& object, LONG id) {
  VARIANT out;
  VariantInit(&out);
  EXPECT_EQ((object.*get)(Child(id), &out), S_OK);
  return out.vt == VT_I4 ? out.lVal : -1;
}

// Dispatches everything already queued on this thread without waiting, so posted default actions
// run here.
void AnswerPosted() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// Members are destroyed in reverse order, so object_ is released before the window and the window
// before the COM apartment ends.
class WindowAccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_.Create(nullptr));
    // A 300 by 200 window leaves room right of the items (x 10 to 110) for a hit test that lands
    // on the window itself.
    SetWindowPos(window_.window(), nullptr, 100, 200, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(AccessibleObjectFromWindow(window_.window(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(object_.out())),
              S_OK);
    ASSERT_TRUE(object_);
  }

  ComApartment com_;
  ReaderWindow window_;
  ComRef<IAccessible> object_;
};

TEST_F(WindowAccessibilityTest, ReadsTheWindowAndItsChildren) {
  IAccessible& object = *object_.get();
  LONG count = 0;
  ASSERT_EQ(object.get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Name(object, CHILDID_SELF), L"Window");
  EXPECT_EQ(Name(object, 1), L"Left hand");
  EXPECT_EQ(Name(object, 2), L"Reset");
  EXPECT_EQ(Number(&IAccessible::get_accRole, object, CHILDID_SELF), ROLE_SYSTEM_CLIENT);
  EXPECT_EQ(Number(&IAccessible::get_accRole, object, 1), ROLE_SYSTEM_CHECKBUTTON);
  EXPECT_EQ(Number(&IAccessible::get_accState, object, 1), STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSABLE);
  EXPECT_EQ(Number(&IAccessible::get_accState, object, 2), STATE_SYSTEM_UNAVAILABLE);
  BSTR action = nullptr;
  EXPECT_EQ(object.get_accDefaultAction(Child(1), &action), S_OK);
  EXPECT_STREQ(action, L"Uncheck");
  SysFreeString(action);
  // Only children 1 and 2 exist, so child 3 is rejected.
  EXPECT_EQ(object.get_accName(Child(3), &action), E_INVALIDARG);

  // Children stand where they are drawn, in screen coordinates.
  POINT origin{0, 0};
  ClientToScreen(window_.window(), &origin);
  LONG left = 0, top = 0, width = 0, height = 0;
  ASSERT_EQ(object.accLocation(&left, &top, &width, &height, Child(2)), S_OK);
  EXPECT_EQ(left, origin.x + 10);
  EXPECT_EQ(top, origin.y + 50);
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 20);
  VARIANT hit;
  // The point (15, 25) lies inside the check box's rectangle {10, 20, 110, 40}.
  ASSERT_EQ(object.accHitTest(origin.x + 15, origin.y + 25, &hit), S_OK);
  EXPECT_EQ(hit.lVal, 1);
  // At x 150, past every item's right edge of 110, the hit falls on the window itself.
  ASSERT_EQ(object.accHitTest(origin.x + 150, origin.y + 25, &hit), S_OK);
  EXPECT_EQ(hit.lVal, CHILDID_SELF);

  VARIANT next;
  ASSERT_EQ(object.accNavigate(NAVDIR_NEXT, Child(1), &next), S_OK);
  EXPECT_EQ(next.lVal, 2);
  // There is no child after the last one.
  EXPECT_EQ(object.accNavigate(NAVDIR_NEXT, Child(2), &next), S_FALSE);
  ASSERT_EQ(object.accNavigate(NAVDIR_LASTCHILD, Child(CHILDID_SELF), &next), S_OK);
  EXPECT_EQ(next.lVal, 2);
}

TEST_F(WindowAccessibilityTest, TheDefaultActionReachesTheWindowAfterTheCall) {
  IAccessible& object = *object_.get();
  ASSERT_EQ(object.accDoDefaultAction(Child(1)), S_OK);
  // The action must not run inside accDoDefaultAction.
  EXPECT_TRUE(window_.actions.empty()) << "done inside the reader's call";
  AnswerPosted();
  EXPECT_EQ(window_.actions, std::vector<int>{0});
  // Nothing to do for the unavailable button, the window or no child.
  EXPECT_EQ(object.accDoDefaultAction(Child(2)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(object.accDoDefaultAction(Child(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(object.accDoDefaultAction(Child(7)), E_INVALIDARG);
}

TEST_F(WindowAccessibilityTest, AReaderHoldingTheObjectOfAGoneWindowReachesNothing) {
  IAccessible& object = *object_.get();
  // Destroys the window while object_ is still held, as a reader holding the object would.
  window_.Destroy();
  LONG count = 0;
  EXPECT_EQ(object.get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  BSTR name = nullptr;
  EXPECT_EQ(object.get_accName(Child(1), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(object.accDoDefaultAction(Child(1)), CO_E_OBJNOTCONNECTED);
  AnswerPosted();
  // Nothing was posted, so no action reaches the window.
  EXPECT_TRUE(window_.actions.empty());
}

}  // namespace
}  // namespace tessaro
