// How the C library's allocator is set for this program, before any thread
// starts.
#pragma once

namespace typeglass {

// Buffers of a quarter MiB and more (font files read whole, a collection's
// 20 MB among them) are mapped for themselves and go back to the system
// when freed. Left to itself, glibc raises that threshold to the size of
// the largest such buffer freed, and later ones stay in its arenas, one per
// worker thread: the sheet's workers, loading face after face while a list
// is scrolled, would leave hundreds of MiB taken and never used again.
void ReturnLargeBuffersToTheSystem();

} // namespace typeglass
