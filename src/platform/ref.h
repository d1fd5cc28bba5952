// References that read as none once what they point at is destroyed. Nodes and behaviours each
// hold a lifeline; a Ref keeps a share of it and checks it on every access.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace ember {

struct Lifeline {
    bool alive = true;
};

class Lived {
public:
    Lived() : lifeline_(std::make_shared<Lifeline>()) {}
    Lived(const Lived&) = delete;
    Lived& operator=(const Lived&) = delete;
    virtual ~Lived() { lifeline_->alive = false; }
    const std::shared_ptr<Lifeline>& GetLifeline() const { return lifeline_; }
    bool IsAlive() const { return lifeline_->alive; }

protected:
    void EndLife() { lifeline_->alive = false; }

private:
    std::shared_ptr<Lifeline> lifeline_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->GetLifeline() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.Get()), life_(o.Get() ? o.Get()->GetLifeline() : nullptr) {}

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferenced a reference that reads as none");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator!=(const Ref& o) const { return Get() != o.Get(); }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifeline> life_;
};

}  // namespace ember
