/*
 * Builds the tray menu's three rows from the given texts and icons; each row's id and function
 * index both hold its TrayChoice.
 */
#include "shell/tray/menu.h"

#include <iterator>

#include "catalog/common/utf.h"

namespace tessaro {
namespace {

_QnItemListDB Row(std::u16string_view text, FunctionIcon* icon, int32_t choice) {
  _QnItemListDB row{};
  CopyToField(text, row.name, std::size(row.name));
  row.icon = icon;
  row.id = choice;
  row.function_index = choice;
  return row;
}

}  // namespace

RowArray BuildTrayMenuRows(std::u16string_view open_text, std::u16string_view exit_text, FunctionIcon* setting_icon,
                           FunctionIcon* quit_icon) {
  RowArray rows;
  const _QnItemListDB open = Row(open_text, setting_icon, kTrayOpenSetting);
  AddRow(rows, open);
  // The separator is a copy of the open row, so it keeps that row's name, icon and id; only its
  // kind marks it as a line.
  _QnItemListDB line = open;
  line.kind = kRowSeparator;
  AddRow(rows, line);
  AddRow(rows, Row(exit_text, quit_icon ? quit_icon : setting_icon, kTrayExit));
  return rows;
}

}  // namespace tessaro
