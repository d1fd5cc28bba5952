// A small tree of values (null, bool, number, string, list, record): what scene files hand to the
// kind registry, so that behaviours never see the file format.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace ember {

class Value {
public:
    using List = std::vector<Value>;
    using Record = std::vector<std::pair<std::string, Value>>;  // keeps the file's order

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int n) : v_(static_cast<double>(n)) {}
    Value(double n) : v_(n) {}
    Value(float n) : v_(static_cast<double>(n)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(List l) : v_(std::make_shared<List>(std::move(l))) {}
    Value(Record r) : v_(std::make_shared<Record>(std::move(r))) {}

    bool IsNull() const { return v_.index() == 0; }
    bool IsBool() const { return v_.index() == 1; }
    bool IsNumber() const { return v_.index() == 2; }
    bool IsString() const { return v_.index() == 3; }
    bool IsList() const { return v_.index() == 4; }
    bool IsRecord() const { return v_.index() == 5; }

    bool AsBool() const { return std::get<bool>(v_); }
    double AsNumber() const { return std::get<double>(v_); }
    const std::string& AsString() const { return std::get<std::string>(v_); }
    const List& AsList() const { return *std::get<std::shared_ptr<List>>(v_); }
    const Record& AsRecord() const { return *std::get<std::shared_ptr<Record>>(v_); }

    // Record lookup; nullptr when absent or not a record.
    const Value* Find(const std::string& key) const;
    // "bool", "number", "string", "list", "record" or "null", for error messages.
    const char* TypeName() const;

private:
    std::variant<std::monostate, bool, double, std::string, std::shared_ptr<List>,
                 std::shared_ptr<Record>>
        v_;
};

}  // namespace ember
