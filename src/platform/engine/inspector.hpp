// Reads what components describe of themselves: for dumps, scripts, tests and a debug overlay.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/component.hpp"

namespace hx {

struct FieldValue {
  std::string name;  // "Component.field"
  // A number, a bool, a text, a reference (the object's path, or null), or a vector.
  std::variant<double, bool, std::string, std::nullptr_t, Vec3> value;
};

std::vector<FieldValue> Inspect(Component& c);
std::vector<FieldValue> InspectObject(GameObject& o);
// The value as text: numbers in shortest form, true/false, the text, null, [x,y,z].
std::string FieldText(const FieldValue& v);

}  // namespace hx
