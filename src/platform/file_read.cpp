/*
 * Reads one file into a string and reports the outcome as a status with a reason for messages. The
 * path is opened first and then judged through the descriptor, so the type and size checks concern
 * the very file that gets read. On failure the text is left empty, and a descriptor that was
 * opened is closed.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ember {

FileReadResult ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out) {
    out.clear();
    FileReadResult r;
    // Non-blocking open: a FIFO with no writer must not hold the loader.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        // ENOTDIR means that a parent in the path is a file, so the wanted file can't exist
        // either.
        r.status = e == ENOENT || e == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Unreadable;
        r.reason = std::string("cannot be read (") + std::strerror(e) + ")";
        return r;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        // Saved first, because close() may overwrite errno.
        int e = errno;
        close(fd);
        r.status = FileReadStatus::Unreadable;
        r.reason = std::string("cannot be read (") + std::strerror(e) + ")";
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        r.status = FileReadStatus::NotRegular;
        r.reason = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        return r;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        close(fd);
        r.status = FileReadStatus::TooLarge;
        r.reason = "is larger than the limit of " + std::to_string(maxBytes) + " bytes";
        return r;
    }
    // The size can change while we read: the cap holds for what is read, not what fstat said.
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    char more[4096];
    for (;;) {
        // Once out is full, reads go to the side buffer, to find the end or any growth. If fstat
        // said 10 bytes and the file now has 12, 10 land in out and 2 are appended from more.
        char* to = done < out.size() ? &out[done] : more;
        size_t room = done < out.size() ? out.size() - done : sizeof more;
        ssize_t n = read(fd, to, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int e = errno;
            close(fd);
            out.clear();
            r.status = FileReadStatus::Unreadable;
            r.reason = std::string("cannot be read (") + std::strerror(e) + ")";
            return r;
        }
        if (n == 0) break;
        if (to == more) {
            if (done + static_cast<size_t>(n) > maxBytes) {
                close(fd);
                out.clear();
                r.status = FileReadStatus::TooLarge;
                r.reason = "is larger than the limit of " + std::to_string(maxBytes) + " bytes";
                return r;
            }
            out.append(more, static_cast<size_t>(n));
        }
        done += static_cast<size_t>(n);
    }
    // Drops the unfilled tail if the file shrank after fstat.
    out.resize(done);
    close(fd);
    return r;
}

}  // namespace ember
