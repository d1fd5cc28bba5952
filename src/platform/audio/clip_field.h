// Sound clips as fields of behaviours: a scene file names a clip ("fire_1") or gives null.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/field_codec.h"

namespace ember {

template <>
struct FieldCodec<ClipPtr> {
    static const char* TypeName() { return "sound clip name"; }
    static std::string Read(const Value& v, ClipPtr& out, FieldContext& ctx);
    static Value Write(const ClipPtr& clip) { return clip ? Value(clip->name) : Value(); }
};

}  // namespace ember
