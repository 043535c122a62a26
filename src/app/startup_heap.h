// The heap the program starts with. Building the windows allocates a few megabytes, most of it
// fresh memory whose every page traps into the kernel on first touch (on a virtual machine that
// costs 10 µs or more a page). Growing the heap once and making its pages present in one call
// costs a fraction of that; the window's backing store is taken from it too.
#pragma once

namespace tb {

// Call first thing in main, before other threads start. Does nothing where the C library or the
// kernel cannot do it.
void PrepareStartupHeap();
// Call once start-up has come to rest (the window shown and painted): gives the kernel back the
// heap pages that start-up freed, and those made present ahead that it did not use.
void ReleaseStartupHeap();

}  // namespace tb
