#include "shell/dialog/process_memory_win.h"

#include <malloc.h>
#include <windows.h>

#include <vector>

namespace tessaro {

void ReturnFreedMemory() {
  // The C runtime's heap first, then every heap of the process (GDI+ and
  // the system libraries keep their own).
  _heapmin();
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
  heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  for (HANDLE heap : heaps) HeapCompact(heap, 0);
  // The working set is not trimmed: this process holds the driver library's
  // low-level mouse hook, and a trimmed hook thread would page-fault in its
  // code and stack at the next mouse events, where the system times a slow
  // hook out.
}

}  // namespace tessaro
