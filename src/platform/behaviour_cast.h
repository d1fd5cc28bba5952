// A behaviour as one of its kinds, as dynamic_cast answers, without comparing type names on
// every lookup: the answer for each class of behaviour is kept after its first asking.
#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

#include "platform/behaviour.h"

namespace ember {

template <class T>
T* BehaviourCast(Behaviour* b) {
    if constexpr (!std::is_base_of_v<Behaviour, T> || std::is_const_v<T>) {
        return dynamic_cast<T*>(b);  // a cross-cast to an interface: asked each time
    } else {
        constexpr int kClasses = 1024;
        static std::atomic<int8_t> known[kClasses];  // 0: not asked yet, 1: a T, 2: not a T
        if (!b) return nullptr;
        int index = b->ClassIndex();
        if (index >= kClasses) return dynamic_cast<T*>(b);
        int8_t k = known[index].load(std::memory_order_relaxed);
        if (k == 0) {
            k = dynamic_cast<T*>(b) ? 1 : 2;
            known[index].store(k, std::memory_order_relaxed);
        }
        return k == 1 ? static_cast<T*>(b) : nullptr;
    }
}

}  // namespace ember
