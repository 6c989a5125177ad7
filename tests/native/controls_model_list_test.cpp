// The model list: which rows it offers and what choosing one does.
#include "shell/controls/model_list.h"

#include <gtest/gtest.h>

#include "device/detection/device_detection.h"
#include "support/fake_vxlib.h"
#include "support/recording_views.h"
#include "support/setting_builders.h"
#include "support/settings_sandbox.h"

namespace {

using tessaro::MODEL_DEF;
using namespace test_support;
using Strings = std::vector<std::string>;

// ModelConnectionKind reads a "(BT)" or "(RF)" marker only when it starts at index 3 or later:
// "abc(BT)" gives BT but "ab(BT)" gives USB. Only the first "(BT)" is looked at, so "(BT) Tolva
// (BT)" stays USB. "(BT)" beats "(RF)" wherever both count. The match is case-sensitive, so "(bt)"
// gives USB. A name with no counted marker gives USB, and "(RF)" gives "2.4G".
TEST(ModelConnectionKind, MarkAfterTheThirdCharacterOnly) {
  const struct {
    std::u16string_view name, kind;
  } cases[] = {
      {u"Tolva T5 (BT)", u"BT"},  {u"Nodin XL (RF)", u"2.4G"},  {u"Kesto 8", u"USB"}, {u"abc(BT)", u"BT"},  // index 3
      {u"ab(BT)", u"USB"},                                                                                  // index 2
      {u"(BT) Tolva", u"USB"},    {u"(BT) Tolva (BT)", u"USB"},  // only the first occurrence counts
      {u"Ovra (RF) (BT)", u"BT"},                                // BT wins over RF
      {u"(RF) Ovra (BT)", u"BT"}, {u"Ovra (bt)", u"USB"},
  };
  // The failure message narrows each UTF-16 unit to a char, which reads correctly only for ASCII
  // names such as these.
  for (const auto& c : cases)
    EXPECT_EQ(tessaro::ModelConnectionKind(c.name), c.kind) << std::string(c.name.begin(), c.name.end());
}

// The fixture puts three models into the shared catalogue returned by Models(). The tests then
// change the connected flags on those catalogue entries, not on the member copies.
class ModelListTest : public ::testing::Test {
 protected:
  ModelListTest() {
    first_.model_name = u"Kesto 8";
    second_.model_name = u"Tolva T5 (BT)";
    third_.model_name = u"Nodin XL (RF)";
    tessaro::Models().models = {first_, second_, third_};
  }
  // Every flag is cleared first, so after a call only the listed indices count as connected,
  // whatever an earlier case set.
  void Connect(std::initializer_list<int> indices) {
    for (auto& model : tessaro::Models().models) model.connected = 0;
    for (int i : indices) tessaro::Models().models[i].connected = 1;
  }
  // The rows as "id value text icon".
  Strings Rows(int32_t selected) {
    Strings rows;
    // The icon callback returns 0x100 plus the catalogue index, so the last field of each row
    // shows whose icon it got: 256 for model 0, 257 for model 1 and 258 for model 2.
    for (const auto& row : tessaro::BuildModelMenuRows(tessaro::Models().models, selected, [](int32_t i) {
           return reinterpret_cast<void*>(static_cast<intptr_t>(0x100 + i));
         })) {
      const std::u16string text(row.name);
      rows.push_back(std::to_string(row.id) + " " + std::to_string(row.function_index) + " " +
                     std::string(text.begin(), text.end()) + " " +
                     std::to_string(reinterpret_cast<intptr_t>(row.image)));
    }
    return rows;
  }

  // Device detection waits for a first settings load, which never comes
  // here: the connected flags stay as the test sets them.
  SettingsSandbox sandbox_;
  MODEL_DEF first_ = TestModel(0x0e, 0);
  MODEL_DEF second_ = TestModel(0x06, 0, 0x4b, 0, 0, 3);
  MODEL_DEF third_ = TestModel(0x10, 0, 0x4b, 0x3a7c, 0x7a10, 2);
};

// Rows list the connected models other than the selected one. The id and function index both equal
// the catalogue index, and the text is the connection kind, not the model name. Example: with {0,
// 1} connected and 0 selected, only "1 1 BT 257" remains. A selection of -1 lists every connected
// model.
TEST_F(ModelListTest, RowsAreTheOtherConnectedModels) {
  const struct {
    std::initializer_list<int> connected;
    int32_t selected;
    Strings rows;
  } cases[] = {
      {{0, 1}, 0, {"1 1 BT 257"}},
      {{0, 1, 2}, 1, {"0 0 USB 256", "2 2 2.4G 258"}},
      {{0}, 0, {}},  // only the shown model
      {{}, -1, {}},
      {{0, 2}, -1, {"0 0 USB 256", "2 2 2.4G 258"}},
  };
  for (const auto& c : cases) {
    Connect(c.connected);
    EXPECT_EQ(Rows(c.selected), c.rows) << "selected " << c.selected;
  }
}

// With a single catalogue entry, no rows are offered, even with nothing selected. Compare the {0,
// 2} case with selection -1, which yields two rows.
TEST_F(ModelListTest, ACatalogueOfOneModelOffersNothing) {
  tessaro::Models().models = {first_};
  Connect({0});
  EXPECT_EQ(Rows(-1), Strings{});
}

// ChooseModel changes SelectedModel only for an in-range, connected index that differs from the
// shown one. On a change it asks the window to redraw and rebuild, and it makes one VX_RefreshInfo
// call. Choosing 2 a second time finds it already shown and does nothing.
TEST_F(ModelListTest, ChoosingChangesTheShownModelOnlyForAnotherConnectedOne) {
  Connect({0, 2});
  tessaro::SelectedModel = 0;
  const struct {
    int32_t chosen;
    int32_t shown_after;
    Strings window_calls;
  } cases[] = {
      {0, 0, {}},  // the shown model again: no rescan
      {1, 0, {}},  // not connected
      {3, 0, {}}, {-1, 0, {}}, {2, 2, {"RedrawModelLayer", "RebuildFunctionMenu"}}, {2, 2, {}},
  };
  for (const auto& c : cases) {
    // The fake library and the window are both recreated per case, so the call counts belong to
    // this choice alone.
    fake_vxlib::Reset();
    FakeMainWindow window;
    const bool changed = tessaro::ChooseModel(c.chosen, window);
    // A choice reports a change exactly when it produced window calls.
    EXPECT_EQ(changed, !c.window_calls.empty()) << c.chosen;
    EXPECT_EQ(tessaro::SelectedModel.load(), c.shown_after) << c.chosen;
    EXPECT_EQ(window.calls, c.window_calls) << c.chosen;
    EXPECT_EQ(fake_vxlib::CallsNamed("VX_RefreshInfo").size(), c.window_calls.empty() ? 0u : 1u) << c.chosen;
  }
}

}  // namespace
