#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace quorvane::forms {

// The named values a form keeps for a custom control. A value equal to its
// default is not written; reading a missing name gives the default.
class PropertyBag {
 public:
  using Value = std::variant<bool, std::int64_t, double, std::string>;

  template <typename T>
  void write(const std::string& name, const T& value, const T& defaultValue) {
    if (value == defaultValue) {
      values_.erase(name);
      return;
    }
    values_[name] = Value(Normalize(value));
  }
  // Writes even a default value (for controls that store everything).
  template <typename T>
  void writeAlways(const std::string& name, const T& value) {
    values_[name] = Value(Normalize(value));
  }

  template <typename T>
  T read(const std::string& name, const T& defaultValue) const {
    auto it = values_.find(name);
    if (it == values_.end()) return defaultValue;
    using N = decltype(Normalize(defaultValue));
    if (const N* v = std::get_if<N>(&it->second)) return static_cast<T>(*v);
    return defaultValue;
  }

  bool contains(const std::string& name) const { return values_.contains(name); }
  std::size_t size() const { return values_.size(); }

 private:
  static bool Normalize(bool v) { return v; }
  static std::int64_t Normalize(std::int16_t v) { return v; }
  static std::int64_t Normalize(std::int32_t v) { return v; }
  static std::int64_t Normalize(std::uint32_t v) { return v; }
  static std::int64_t Normalize(std::int64_t v) { return v; }
  static double Normalize(double v) { return v; }
  static std::string Normalize(const std::string& v) { return v; }
  static std::string Normalize(const char* v) { return v; }

  std::map<std::string, Value> values_;
};

}  // namespace quorvane::forms
