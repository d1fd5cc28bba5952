// A node template: a stored node hierarchy that the world instantiates as a copy.
#pragma once

#include <memory>
#include <string>

namespace ember {

struct NodeDesc;

class Template {
public:
    Template() = default;
    Template(std::string name, std::shared_ptr<const NodeDesc> desc)
        : name_(std::move(name)), desc_(std::move(desc)) {}
    explicit operator bool() const { return desc_ != nullptr; }
    const std::string& Name() const { return name_; }
    const NodeDesc* Desc() const { return desc_.get(); }
    const std::shared_ptr<const NodeDesc>& SharedDesc() const { return desc_; }

private:
    std::string name_;
    std::shared_ptr<const NodeDesc> desc_;
};

}  // namespace ember
