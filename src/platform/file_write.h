// Replacing a file whole: the new text goes to a fresh temporary file beside it (made new, so a
// symbolic link or a file someone planted at any name is never written through), is flushed to
// the disk and renamed over the file. A crash leaves the old file or the new one.
#pragma once

#include <string>

namespace ember {

// False with the reason in `why` (the file is then as it was).
bool ReplaceFile(const std::string& path, const std::string& data, std::string& why);

}  // namespace ember
