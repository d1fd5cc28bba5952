// Handing memory the program has freed back to the system, where the allocator keeps it.
#pragma once

namespace ember {

// After a large working set is gone (a finished search): the allocator may hold its pages for
// reuse, which would look like growth to whoever watches the process. Does nothing where the
// allocator offers no such call.
void ReturnFreedMemory();

}  // namespace ember
