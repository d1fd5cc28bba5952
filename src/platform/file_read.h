// Reading a whole file that came from outside: only regular files (a FIFO would hang, a device
// or /dev/zero would read for ever) and never more than a cap, checked while reading.
#pragma once

#include <cstddef>
#include <string>

namespace ember {

enum class FileReadStatus { Ok, Missing, NotRegular, TooLarge, Unreadable };

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Ok;
    std::string reason;  // for messages: "is not a regular file", "cannot be read (...)"
    bool Ok() const { return status == FileReadStatus::Ok; }
};

// Caps of the files the game reads, by kind.
constexpr size_t kMaxContentFileBytes = 16u * 1024 * 1024;  // scenes, templates, animations
constexpr size_t kMaxSoundFileBytes = 64u * 1024 * 1024;
constexpr size_t kMaxTextureFileBytes = 32u * 1024 * 1024;
constexpr size_t kMaxPreferenceFileBytes = 4u * 1024 * 1024;
constexpr size_t kMaxInputScriptBytes = 16u * 1024 * 1024;

// Follows symbolic links; what they point to must be a regular file.
FileReadResult ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out);

}  // namespace ember
