/*
 * Turns the fields a component describes into a flat list of named values, and turns such values
 * into text. Inspect and InspectObject hand a Reader to Describe, which calls back one Field
 * overload per field; each overload appends to the caller's vector, so entries keep the order of
 * description. Fields are only read here, although Describe passes them by mutable reference.
 */
#include "platform/engine/inspector.hpp"

#include <cstdio>

#include "platform/engine/engine.hpp"

namespace hx {
namespace {
class Reader final : public Fields {
 public:
  Reader(std::string prefix, std::vector<FieldValue>& out) : prefix_(std::move(prefix)), out_(out) {}
  void Field(std::string_view n, float& v) override { Put(n, static_cast<double>(v)); }
  void Field(std::string_view n, double& v) override { Put(n, v); }
  // The cast picks the double alternative outright, since int to double counts as narrowing for
  // the variant.
  void Field(std::string_view n, int& v) override { Put(n, static_cast<double>(v)); }
  void Field(std::string_view n, bool& v) override { Put(n, v); }
  void Field(std::string_view n, std::string& v) override { Put(n, v); }
  void Field(std::string_view n, Vec3& v) override { Put(n, v); }
  void Field(std::string_view n, Asset& a) override {
    if (a.empty())
      Put(n, nullptr);
    else
      Put(n, a.name);
  }
  // A reference becomes the path of its object as plain text, so the list alone cannot tell it
  // from a string field.
  void Field(std::string_view n, RefBase& r) override {
    if (GameObject* o = r.object())
      Put(n, o->path());
    else
      Put(n, nullptr);
  }

 private:
  template <class V>
  void Put(std::string_view n, V v) {
    out_.push_back(FieldValue{prefix_ + std::string(n), v});
  }
  std::string prefix_;
  std::vector<FieldValue>& out_;
};
}  // namespace

std::vector<FieldValue> Inspect(Component& c) {
  std::vector<FieldValue> out;
  Reader r(std::string(c.TypeName()) + ".", out);
  c.Describe(r);
  return out;
}

std::vector<FieldValue> InspectObject(GameObject& o) {
  std::vector<FieldValue> out;
  for (const auto& c : o.components()) {
    // Two components of the same type share a prefix, so names in the list may repeat.
    Reader r(std::string(c->TypeName()) + ".", out);
    c->Describe(r);
  }
  return out;
}

std::string FieldText(const FieldValue& v) {
  struct V {
    std::string operator()(double d) const {
      char buf[32];
      // Nine significant digits tell any two floats apart: 0.1f, widened to double, prints as
      // 0.100000001, while 0.5 stays 0.5.
      std::snprintf(buf, sizeof buf, "%.9g", d);
      return buf;
    }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(std::nullptr_t) const { return "null"; }
    std::string operator()(Vec3 p) const {
      char buf[96];
      std::snprintf(buf, sizeof buf, "[%.9g,%.9g,%.9g]", p.x, p.y, p.z);
      return buf;
    }
  };
  return std::visit(V{}, v.value);
}

}  // namespace hx
