// Transforms, lookup, templates and copies.
#include <algorithm>
#include <ostream>
#include <typeinfo>

#include "platform/engine/engine.hpp"

namespace hx {

// ---------------------------------------------------------------------------------------
// Transform

void Transform::Touch() {
  // Descendants are counted up too, because their world pose is derived from this one even though
  // their local values stay the same.
  ++version_;
  for (GameObject* c : owner_->children_) c->transform_.Touch();
}
void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(Quat q) {
  // Normalising here upholds the unit length that inverse() and the vector rotation rely on, and
  // stops drift from repeated small turns.
  localRotation_ = q.normalized();
  Touch();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
}

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

// World values are worked out on each call by climbing to the root, with no cache. Each level also
// asks for the parent's rotation and scale, so the cost grows with the square of the depth; keep
// the result when it is needed repeatedly.
Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}
Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}
// Multiplies scales per axis and ignores the rotations between levels, so a rotated child of an
// unevenly scaled parent is stretched along its own axes and not sheared.
Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Scale(p->lossyScale(), localScale_) : localScale_;
}
// Scale, rotate, then move. With position (10,0,0), scale 2 and 90 degrees about y, local (0,0,1)
// becomes (0,0,2), then (2,0,0), then (12,0,0).
Vec3 Transform::TransformPoint(Vec3 local) const { return position() + rotation() * Scale(lossyScale(), local); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 s = lossyScale();
  Vec3 l = rotation().inverse() * (world - position());
  // Undoes TransformPoint in reverse order. An axis scaled to zero has lost its coordinate, so it
  // yields 0 instead of infinity or NaN.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(l.x, s.x), div(l.y, s.y), div(l.z, s.z)};
}
void Transform::SetPosition(Vec3 p) {
  const Transform* par = parent();
  // Only local values are stored, so the world position is first expressed in the parent's space.
  // If the parent has zero scale on an axis, that local coordinate becomes 0.
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(Quat q) {
  const Transform* par = parent();
  // Solves parent * local = q for local by multiplying with the parent's inverse on the left; the
  // side matters.
  SetLocalRotation(par ? par->rotation().inverse() * q : q);
}
void Transform::Translate(Vec3 d, Space space) {
  // In Self space d is turned to the object's axes but not scaled, so its length is always in
  // world units.
  SetPosition(position() + (space == Space::Self ? rotation() * d : d));
}
void Transform::Rotate(Vec3 euler, Space space) {
  Quat r = Quat::Euler(euler);
  // Multiplying on the right turns about the object's own axes; multiplying the world rotation on
  // the left turns about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}
void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  Quat r = Quat::AngleAxis(degrees, axis);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}
void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - position();
  // A target at the object's own position gives no direction, so the present rotation is kept.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, up));
}

// Moves the object under a new parent, or to the roots when newParent is null. With
// worldPositionStays the world position and rotation are restored afterwards; the local scale is
// left alone, so the world scale may change with the parent.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* o = owner_;
  GameObject* np = newParent ? newParent->owner_ : nullptr;
  if (np == o->parent_) return;
  // The climb starts at the new parent itself, so making an object its own parent is refused as
  // well. A loop would make each climb to the root endless.
  for (GameObject* a = np; a; a = a->parent_)
    if (a == o) {
      Debug("Cannot make '" + o->name + "' a child of its own descendant.");
      return;
    }
  // Must be read before the links change, since both values are computed through the current
  // parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Engine& e = Engine::current();
  if (o->parent_) {
    // Reparent clears the entry in the root list but not one in a parent's child list, so that one
    // is removed here, while parent_ still names the old parent.
    auto& ch = o->parent_->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), o), ch.end());
  }
  e.Reparent(*o, np);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
  } else {
    // The local values are unchanged but the world pose is not, so the versions still have to
    // rise; the other branch gets this from its setters.
    Touch();
  }
}

std::size_t Transform::childCount() const { return owner_->children_.size(); }
// Counts by position in the child list and, unlike Find, does not skip destroyed children. An
// index past the end gives null.
Transform* Transform::GetChild(std::size_t i) const {
  return i < owner_->children_.size() ? &owner_->children_[i]->transform_ : nullptr;
}
Transform* Transform::root() const {
  const GameObject* o = owner_;
  while (o->parent_) o = o->parent_;
  return const_cast<Transform*>(&o->transform_);
}
// Follows a path of names downward from this object, inactive children included. An empty path
// returns this transform. Each step takes the first child of that name and does not back up: for
// "a/b" with two children named a, only the first is searched for b.
Transform* Transform::Find(std::string_view path) const {
  const GameObject* cur = owner_;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const GameObject* c : cur->children_)
      if (c->name == part && !c->destroyed_) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(&cur->transform_);
}

void Engine::Reparent(GameObject& o, GameObject* np) {
  // Relies on parent_ still holding the old value: null means the object is listed among the
  // roots.
  if (!o.parent_) roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end());
  o.parent_ = np;
  // A fresh serial is higher than those given before, so the object sorts last among its siblings,
  // matching the push_back below.
  o.siblingOrder_ = ++siblingSerial_;
  DirtyTags(o);
  if (np) {
    np->children_.push_back(&o);
  } else {
    roots_.push_back(&o);
  }
  // Activity follows the new parent, and a root counts as having an active one. Staged objects are
  // left out, and so are inactive ones during construction, so that linking a half-built tree does
  // not refresh it early.
  if (!o.staged_ && !(constructing_ && !o.activeInHierarchy_)) Refresh(o, !np || np->activeInHierarchy_);
}

// ---------------------------------------------------------------------------------------
// Lookup

std::vector<GameObject*> Queries::roots() const {
  std::vector<GameObject*> out;
  for (GameObject* r : roots_)
    if (!r->staged_ && !r->destroyed_) out.push_back(r);
  return out;
}

void Queries::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  auto visit = [&fn](GameObject& g) { fn(g); };
  // roots() returns a copy, so a callback that adds or removes roots does not disturb this loop.
  for (GameObject* r : roots()) Walk(r, includeInactive, visit);
}

std::vector<GameObject*> Queries::AllObjects() const {
  std::vector<GameObject*> out;
  auto add = [&out](GameObject& g) { out.push_back(&g); };
  for (GameObject* r : roots()) Walk(r, true, add);
  return out;
}

namespace {
// True when the object's path from its root ends with the given names.
bool PathEndsWith(const GameObject& o, const std::vector<std::string_view>& parts) {
  const GameObject* cur = &o;
  // Compares from the last name upward: for "b/c" the object must be called c and its parent b,
  // whatever lies above. The loop tests before decrementing because the index is unsigned.
  for (std::size_t i = parts.size(); i-- > 0;) {
    if (!cur || cur->name != parts[i]) return false;
    cur = cur->parent();
  }
  return true;
}
// Yields at least one part: an empty path gives one empty name. The parts are views into p, so its
// text must outlive them.
std::vector<std::string_view> SplitPath(std::string_view p) {
  std::vector<std::string_view> parts;
  while (true) {
    auto s = p.find('/');
    parts.push_back(p.substr(0, s));
    if (s == std::string_view::npos) break;
    p = p.substr(s + 1);
  }
  return parts;
}
}  // namespace

GameObject* Queries::Find(std::string_view nameOrPath) const {
  bool fromRoot = !nameOrPath.empty() && nameOrPath.front() == '/';
  if (fromRoot) nameOrPath.remove_prefix(1);
  auto parts = SplitPath(nameOrPath);
  GameObject* found = nullptr;
  auto visit = [&](GameObject& g) {
    // The visitor cannot stop the walk, so once something is found it ignores the remaining
    // objects; this keeps the first match.
    if (found || !g.activeInHierarchy()) return;
    if (!PathEndsWith(g, parts)) return;
    if (fromRoot) {
      const GameObject* top = &g;
      // Climbs to the object that matched the first name, which must be a root. For "/a/b" that is
      // one step from b to a. PathEndsWith has already shown that these parents exist.
      for (std::size_t i = 1; i < parts.size(); ++i) top = top->parent();
      if (top->parent()) return;
    }
    found = &g;
  };
  for (GameObject* r : roots()) {
    Walk(r, false, visit);
    if (found) break;
  }
  return found;
}

// Buckets are in scene order, so the first findable object is also the one nearest the top of the
// scene.
GameObject* Queries::FindWithTag(std::string_view tag) const {
  if (const TagBucket* b = TagObjects(tag))
    for (GameObject* o : b->objects)
      if (Findable(*o)) return o;
  return nullptr;
}

std::vector<GameObject*> Queries::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  if (const TagBucket* b = TagObjects(tag))
    for (GameObject* o : b->objects)
      if (Findable(*o)) out.push_back(o);
  return out;
}

// ---------------------------------------------------------------------------------------
// Tag index

Tag& Tag::Set(std::string_view v) {
  // Setting the same tag again must not touch the index, or the object would move to the end of
  // its bucket and force a sort.
  if (value_ == v) return *this;
  value_ = v;
  // The new value is stored first, because Retag files the object under the tag it reads. Removal
  // from the old bucket goes by the stored pointer and needs no old name. With no current engine,
  // only the text changes.
  if (Engine* e = Engine::currentOrNull()) static_cast<Queries&>(*e).Retag(*owner_);
  return *this;
}

std::ostream& operator<<(std::ostream& os, const Tag& t) { return os << t.value_; }

void Queries::IndexTag(GameObject& o) {
  auto it = tagIndex_.find(std::string_view(o.tag));
  // Buckets are held by pointer, so the tagBucket_ kept in each object stays valid as the index
  // grows.
  if (it == tagIndex_.end()) it = tagIndex_.emplace(o.tag.str(), std::make_unique<TagBucket>()).first;
  TagBucket& b = *it->second;
  o.tagBucket_ = &b;
  o.tagPos_ = b.objects.size();
  b.objects.push_back(&o);
  // One object is in order by itself; with more, the appended one may belong earlier, so sorting
  // is left to the next lookup.
  b.ordered = b.objects.size() == 1;
}

void Queries::UnindexTag(GameObject& o) {
  TagBucket* b = o.tagBucket_;
  if (!b) return;
  // Removes in constant time by moving the last object into the gap. Taking A out of [A, B, C]
  // leaves [C, B] with C at position 0, so the order is lost; removing the last object keeps it.
  // An emptied bucket stays in the index.
  GameObject* last = b->objects.back();
  b->objects[o.tagPos_] = last;
  last->tagPos_ = o.tagPos_;
  b->objects.pop_back();
  if (last != &o) b->ordered = false;
  o.tagBucket_ = nullptr;
}

void Queries::Retag(GameObject& o) {
  if (!o.tagBucket_) return;  // not (or no longer) in the index: destroyed
  UnindexTag(o);
  IndexTag(o);
}

// A moved subtree changes place relative to everything else: every tag inside it is re-sorted.
void Queries::DirtyTags(GameObject& subtree) {
  // Only drops the flag; TagObjects sorts when the tag is next looked up, so many moves in a row
  // cost one sort.
  if (subtree.tagBucket_) subtree.tagBucket_->ordered = false;
  for (GameObject* c : subtree.children_) DirtyTags(*c);
}

// Place in scene order: the sibling serials from the root down. An ancestor's key is a prefix of
// its descendants' (so it sorts first); where two keys part, the objects there are siblings.
const TagBucket* Queries::TagObjects(std::string_view tag) const {
  auto it = tagIndex_.find(tag);
  if (it == tagIndex_.end()) return nullptr;
  TagBucket& b = *it->second;
  if (!b.ordered) {
    std::vector<std::pair<std::vector<uint64_t>, GameObject*>> keyed;
    keyed.reserve(b.objects.size());
    for (GameObject* o : b.objects) {
      std::vector<uint64_t> key;
      // Collected from the object up to its root, then reversed so that the root's serial is
      // compared first. Root 3, its child 7 and root 5 give {3}, {3,7} and {5}, in that order.
      for (const GameObject* g = o; g; g = g->parent_) key.push_back(g->siblingOrder_);
      std::reverse(key.begin(), key.end());
      keyed.emplace_back(std::move(key), o);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& c) { return a.first < c.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
      b.objects[i] = keyed[i].second;
      // Positions must follow the sort, as UnindexTag uses them to find the slot to fill.
      b.objects[i]->tagPos_ = i;
    }
    b.ordered = true;
  }
  return &b;
}

// What the depth-first walk from the roots reaches: active all the way up to a root that is
// neither staged nor destroyed.
bool Queries::Findable(const GameObject& o) {
  const GameObject* g = &o;
  // The activity of each level is checked, but staged_ and destroyed_ are read only on the root
  // where the climb ends.
  for (; g->parent_; g = g->parent_)
    if (!g->activeInHierarchy_) return false;
  return g->activeInHierarchy_ && !g->staged_ && !g->destroyed_;
}

// ---------------------------------------------------------------------------------------
// Templates and copies

void Objects::RegisterPrefab(std::string name, PrefabBuilder build) { prefabs_[std::move(name)] = std::move(build); }
bool Objects::HasPrefab(std::string_view name) const { return prefabs_.count(std::string(name)) > 0; }

GameObject* Objects::Instantiate(std::string_view prefab, Vec3 position, Quat rotation, GameObject* parent) {
  auto it = prefabs_.find(std::string(prefab));
  if (it == prefabs_.end()) {
    Debug("No template named '" + std::string(prefab) + "' to copy.");
    return nullptr;
  }
  Engine& e = self();
  // The old value is saved because a builder may itself instantiate. An inner call then finds the
  // flag set and leaves AwakeTree to the outermost one.
  bool was = e.constructing_;
  e.constructing_ = true;
  GameObject* root = it->second(e);
  e.constructing_ = was;
  if (!root) return nullptr;
  root->name += "(Clone)";
  // Parenting precedes the pose: position and rotation are world values that the setters convert
  // through the parent. Keeping the old pose would be wasted work, hence false.
  if (parent) root->transform_.SetParent(&parent->transform_, false);
  root->transform_.SetPosition(position);
  root->transform_.SetRotation(rotation);
  // Comes last, so AwakeTree meets the object with its final name, parent and pose.
  if (!e.constructing_) e.AwakeTree(*root);
  return root;
}

// Copies the object, its components and its children recursively, recording each original with its
// copy in map. References inside the copied components may still name the originals until
// RemapRefs has run.
GameObject* Engine::CloneTree(GameObject* src, GameObject* parent, std::vector<std::pair<RefBase, RefBase>>& map) {
  GameObject* o = CreateObject(src->name, parent);
  o->tag = src->tag;
  o->layer = src->layer;
  o->activeSelf_ = src->activeSelf_;
  o->transform_.localPosition_ = src->transform_.localPosition_;
  o->transform_.localRotation_ = src->transform_.localRotation_;
  o->transform_.localScale_ = src->transform_.localScale_;
  map.emplace_back(src->ref(), o->ref());
  for (const auto& c : src->components_) {
    if (c->destroyed_) continue;
    auto copy = c->CloneComponent();
    const Component &made = *copy, &original = *c;
    // An inherited CloneComponent may return an object of a base class; giving it the key of the
    // original would label it as a type it is not.
    if (typeid(made) == typeid(original)) copy->typeKey_ = c->typeKey_;  // a class without its own copy is not
    Component* raw = o->Attach(std::move(copy), c->callbacks_);
    Ref<Component> from = c->ref<Component>(), to = raw->ref<Component>();
    map.emplace_back(from, to);
  }
  for (GameObject* ch : std::vector<GameObject*>(src->children_)) CloneTree(ch, o, map);
  return o;
}

namespace {
// Points references into the original tree at the copy's own objects.
class RemapFields final : public Fields {
 public:
  explicit RemapFields(const std::vector<std::pair<RefBase, RefBase>>& m) : map_(m) {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, double&) override {}
  void Field(std::string_view, int&) override {}
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, Vec3&) override {}
  void Field(std::string_view, Asset&) override {}
  void Field(std::string_view, RefBase& r) override {
    for (const auto& [from, to] : map_)
      if (from.kind == r.kind && from.engine == r.engine && from.index == r.index && from.generation == r.generation) {
        r.engine = to.engine;
        r.index = to.index;
        r.generation = to.generation;
        return;
      }
  }

 private:
  const std::vector<std::pair<RefBase, RefBase>>& map_;
};
}  // namespace

// Runs after the whole tree is copied, since a component may refer to an object cloned later. It
// reaches only references passed to Fields in Describe; others keep naming the original.
void Engine::RemapRefs(GameObject* root, const std::vector<std::pair<RefBase, RefBase>>& map) {
  RemapFields remap(map);
  auto visit = [&](GameObject& g) {
    for (const auto& c : g.components_) c->Describe(remap);
  };
  Walk(root, true, visit);
}

GameObject* Objects::Instantiate(GameObject* original, Vec3 position, Quat rotation, GameObject* parent) {
  if (!original || original->destroyed_) {
    Debug("The object to copy is missing.");
    return nullptr;
  }
  Engine& e = self();
  bool was = e.constructing_;
  // Stays set through copying and remapping, so the tree is complete and its references point
  // inward before AwakeTree is called.
  e.constructing_ = true;
  std::vector<std::pair<RefBase, RefBase>> map;
  GameObject* root = e.CloneTree(original, parent, map);
  e.RemapRefs(root, map);
  e.constructing_ = was;
  root->name += "(Clone)";
  root->transform_.SetPosition(position);
  root->transform_.SetRotation(rotation);
  if (!e.constructing_) e.AwakeTree(*root);
  return root;
}

}  // namespace hx
