#include "shell/markers/current_function.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "catalog/catalogues/function_catalogue.h"

namespace tessaro {
namespace {

VX_FUNCTION_DEF Function(uint8_t type, uint8_t key = 0) {
  VX_FUNCTION_DEF function{};
  function.type = type;
  function.press[0] = key;
  function.release[0] = key;
  return function;
}

// A function menu: rows refer to the definitions by index; one item sits
// in a folder.
struct Menu {
  Menu() {
    const struct {
      int32_t kind;
      int32_t function_index;
    } entries[] = {
        {kRowItem, 0},     // 0 a key
        {kRowFolder, -1},  // 1
        {kRowItem, 1},     // 2 another key, in the folder
        {kRowItem, 2},     // 3 records a combination
        {kRowItem, 3},     // 4 the default function
        {kRowItem, 9},     // 5 refers to no definition
    };
    for (const auto& e : entries) {
      _QnItemListDB row{};
      row.kind = e.kind;
      row.function_index = e.function_index;
      AddRow(rows, row);
    }
  }
  std::vector<VX_FUNCTION_DEF> defs{Function(kFunctionCustomKeyStored, 'C'), Function(1, 'X'),
                                    Function(kFunctionCustomKey), Function(kFunctionDefault)};
  RowArray rows;
};

TEST(CurrentFunction, TheRowThatGivesTheMarkerItsFunction) {
  const Menu menu;
  const struct {
    const char* what;
    std::optional<VX_FUNCTION_DEF> assigned;
    int32_t expected;
  } cases[] = {
      {"the same function", Function(kFunctionCustomKeyStored, 'C'), 0},
      {"a function inside a folder", Function(1, 'X'), 2},
      {"a recorded combination no row holds", Function(kFunctionCustomKeyStored, 'Q'), 3},
      {"nothing assigned", std::nullopt, 4},
      {"a function no row gives", Function(1, 'Y'), -1},
      {"a type no row has", Function(7), -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CurrentFunctionRow(menu.rows, menu.defs, c.assigned ? &*c.assigned : nullptr), c.expected) << c.what;
}

}  // namespace
}  // namespace tessaro
