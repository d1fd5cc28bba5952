/*
 * Scans records from the front, so the first of two equal keys wins.
 */
#include "platform/value.h"

namespace ember {

const Value* Value::Find(const std::string& key) const {
    if (!IsRecord()) return nullptr;
    for (const auto& [k, v] : AsRecord())
        if (k == key) return &v;
    return nullptr;
}

const char* Value::TypeName() const {
    // Must keep the order of the variant's alternatives, whose index selects the name.
    static const char* names[] = {"null", "bool", "number", "string", "list", "record"};
    return names[v_.index()];
}

}  // namespace ember
