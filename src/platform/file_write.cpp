/*
 * Writes the data to a temporary file beside the target, flushes it, then renames it into place.
 * The first failing step sets the reason, and the temporary file is removed.
 */
#include "platform/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ember {

namespace {
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // Interrupted before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part of the data; the loop goes on from there.
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

bool ReplaceFile(const std::string& path, const std::string& data, std::string& why) {
    // mkstemp makes the file itself (O_EXCL), under a name nobody could guess beforehand.
    std::string pattern = path + ".XXXXXX";
    // mkstemp fills in the X's in place, so it needs a writable, zero-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    const std::string temp(name.data());
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    // mkstemp creates the file for its owner alone, hence the fchmod. The flush must come before
    // the rename, or a crash could leave the new name on incomplete data.
    bool ok = fchmod(fd, 0644) == 0 && WriteAll(fd, data) && fsync(fd) == 0;
    if (!ok) why = std::strerror(errno);
    if (close(fd) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok) unlink(temp.c_str());
    return ok;
}

}  // namespace ember
