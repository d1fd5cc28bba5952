// A look at an Ogg Vorbis image's comment header before the decoder sees it: the decoder takes
// the header's lengths (the vendor string, the number of comments, each comment) as they are,
// so a crafted file could make it allocate without bound or read past the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ember {

// Empty when the first logical stream's comment header is whole and every length in it fits
// within the header; else what is wrong.
std::string CheckOggCommentHeader(const uint8_t* data, size_t size);

}  // namespace ember
