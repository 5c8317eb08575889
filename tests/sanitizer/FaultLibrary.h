#pragma once
// A shared library of the sanitizer faults (tests/sanitizer/FaultLibrary.cpp) that stands for a
// system library: the faults' suppressions (tests/sanitizer/faults.supp) name it.
extern "C" {
// Calls the program back, as Lua calls a binding and libpng a reader.
void zep_fault_library_call(void (*callback)());
// Leaks a block of its own on a thread of its own, so that no frame of the program is in the
// leak's stack.
void zep_fault_library_leak_on_thread();
}
