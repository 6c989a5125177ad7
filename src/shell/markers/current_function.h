// Which row of a function menu gives a marker the function it has, so that
// a menu opened from the keyboard starts there.
#pragma once

#include <cstdint>
#include <vector>

#include "catalog/catalogues/menu_row.h"
#include "vxlib.h"

namespace tessaro {

// The position in `rows` of the first item whose function (`defs` by its
// function index) is `assigned`: the same type, press, release and text.
// A recorded key combination that no row holds comes from the row that
// records one; with nothing assigned the default function's row. -1 when
// no row gives it.
int32_t CurrentFunctionRow(const RowArray& rows, const std::vector<VX_FUNCTION_DEF>& defs,
                           const VX_FUNCTION_DEF* assigned);

}  // namespace tessaro
