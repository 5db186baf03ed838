// Scene objects and their transforms.
#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

namespace hx {

enum class Space { Self, World };

class Transform {
 public:
  // Local state, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  // World state.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  void Translate(Vec3 d, Space space = Space::Self);
  void Rotate(Vec3 euler, Space space = Space::Self);
  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());
  void LookAt(const Transform& target, Vec3 worldUp = Vec3::up()) { LookAt(target.position(), worldUp); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

  // Hierarchy.
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const;
  Transform* GetChild(std::size_t i) const;
  Transform* Find(std::string_view childPath) const;  // "a/b": descendants by name, active or not
  Transform* root() const;
  GameObject& gameObject() const { return *owner_; }

  // Bumped on every change; lets the physics bridge see transform-driven motion.
  uint32_t version() const { return version_; }

 private:
  friend class GameObject;
  friend class Engine;
  void Touch();
  GameObject* owner_ = nullptr;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  uint32_t version_ = 0;
};

struct TagBucket;

// An object's tag. Reads like a string; a write goes through the engine so its tag index
// sees it at once.
class Tag {
 public:
  Tag(const Tag&) = delete;
  Tag& operator=(const Tag& t) { return &t == this ? *this : Set(t.value_); }  // the text only, never the owner
  Tag& operator=(std::string_view v) { return Set(v); }
  Tag& operator=(const std::string& v) { return Set(v); }
  Tag& operator=(const char* v) { return Set(v ? std::string_view(v) : std::string_view{}); }

  const std::string& str() const { return value_; }
  operator const std::string&() const { return value_; }
  operator std::string_view() const { return value_; }
  const char* c_str() const { return value_.c_str(); }
  bool empty() const { return value_.empty(); }
  std::size_t size() const { return value_.size(); }

  friend bool operator==(const Tag& a, std::string_view b) { return a.value_ == b; }
  friend bool operator==(const Tag& a, const Tag& b) { return a.value_ == b.value_; }
  friend std::string operator+(const std::string& a, const Tag& b) { return a + b.value_; }
  friend std::string operator+(const char* a, const Tag& b) { return a + b.value_; }
  friend std::string operator+(const Tag& a, const std::string& b) { return a.value_ + b; }
  friend std::string operator+(const Tag& a, const char* b) { return a.value_ + b; }
  friend std::ostream& operator<<(std::ostream& os, const Tag& t);

 private:
  friend class GameObject;
  explicit Tag(GameObject& owner) : owner_(&owner) {}
  Tag& Set(std::string_view v);
  GameObject* owner_;
  std::string value_ = "Untagged";
};

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  Tag tag{*this};
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool CompareTag(std::string_view t) const { return tag == t; }
  Ref<GameObject> ref() const;
  bool destroyed() const { return destroyed_; }

  // Components. GetComponent* finds enabled or disabled components.
  template <class T, class... A>
  T* AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;  // self first, then depth-first
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;  // self, then ancestors
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // Path from the scene root, names joined by "/".
  std::string path() const;

 private:
  friend class Engine;
  friend class Objects;
  friend class Queries;
  friend class Transform;
  friend class Tag;
  explicit GameObject(std::string n) : name(std::move(n)) { transform_.owner_ = this; }
  Component* Attach(std::unique_ptr<Component> c, uint32_t callbacks);

  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t engine_ = 0;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  int scene_ = 0;  // the load that made it; kept objects move to the keep-alive scene (-1)
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set once it is part of a loaded scene
  bool destroyed_ = false;
  bool marked_ = false;  // destruction requested for the end of the frame
  bool staged_ = false;  // built by an asynchronous load that has not completed
  // Tag index: the bucket holding this object, its place there, and its place among its siblings
  // (a serial taken each time it joins a child list or the roots, which only ever append).
  TagBucket* tagBucket_ = nullptr;
  std::size_t tagPos_ = 0;
  uint64_t siblingOrder_ = 0;
};

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  c->typeKey_ = &detail::kTypeTag<T>;
  return static_cast<T*>(Attach(std::move(c), detail::CallbackMask<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (GameObject* ch : children_)
    if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  auto walk = [&](auto& self, const GameObject* o) -> void {
    if (!includeInactive && !o->activeInHierarchy_) return;
    for (const auto& c : o->components_)
      if (!c->destroyed_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (const GameObject* ch : o->children_) self(self, ch);
  };
  walk(walk, this);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

inline Transform& Component::transform() const { return owner_->transform(); }
inline const std::string& Component::name() const { return owner_->name; }
inline const std::string& Component::tag() const { return owner_->tag.str(); }
inline bool Component::CompareTag(std::string_view t) const { return owner_->tag == t; }

inline bool RefBase::isNone() const { return object() == nullptr; }

}  // namespace hx
