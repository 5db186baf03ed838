// The kits' hook points a game installs its rules on (shared by the shooter and map kits).
//
// A hook is a list of handlers run in the order they were added. Handlers receive the kit component
// they belong to, so a handler needs to capture no object: a component copied from a template takes
// its hooks along, and a captured pointer would still name the template.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hx::kits {

template <class... A>
class Hook {
 public:
  using Fn = std::function<void(A...)>;
  void Add(Fn fn) {
    if (fn) fns_.push_back(std::make_shared<const Fn>(std::move(fn)));
  }
  void Clear() { fns_.clear(); }
  bool empty() const { return fns_.empty(); }
  std::size_t size() const { return fns_.size(); }
  // A handler added (or the list cleared) while running takes effect from the next run; the running
  // handler is held, so it outlives a list that grows or goes under it.
  void operator()(A... args) const {
    const std::size_t n = fns_.size();
    for (std::size_t i = 0; i < n && i < fns_.size(); ++i) {
      const std::shared_ptr<const Fn> fn = fns_[i];
      (*fn)(args...);
    }
  }

 private:
  std::vector<std::shared_ptr<const Fn>> fns_;
};

}  // namespace hx::kits
