// How many GDI objects this process holds, for tests that a repeated operation frees what it
// makes. Compare two counts taken after the operation has run once (the first GDI use of a
// process makes a few objects of its own that stay).
#pragma once

namespace sbtest {

// The count of GDI objects of this process; -1 when it cannot be told.
int CountGdiObjects();

}  // namespace sbtest
