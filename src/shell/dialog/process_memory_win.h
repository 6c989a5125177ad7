// Giving the process's freed memory back to the system.
#pragma once

namespace tessaro {

// Returns the free space of the process's heaps. For a moment when much was
// just freed (the main window hid).
void ReturnFreedMemory();

}  // namespace tessaro
