// A component that writes every callback it gets into a shared journal.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/routine.hpp"

namespace testing_support {

// One list shared by all recorders in the program, whichever source file they are used from.
// Nothing here empties it, so entries from earlier tests remain until the caller clears them.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public hx::Component {
  HX_COMPONENT(Recorder)
 public:
  std::string label = "r";
  hx::Ref<hx::GameObject> other;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() { Note("Ping"); }
  void Pong() { Note("Pong"); }
  void Say(std::string s) { Note("Say " + s); }
  void Operations(hx::Ops& ops) override {
    ops.Add("Ping", &Recorder::Ping);
    ops.Add("Pong", &Recorder::Pong);
    ops.Add("Say", &Recorder::Say);
  }
  void Describe(hx::Fields& f) override {
    f.Field("label", label);
    f.Field("other", other);
  }
  // The label tells recorders apart: with the default label, Awake is written as "r.Awake" and Say
  // with "hi" as "r.Say hi".
  void Note(const std::string& what) { Journal().push_back(label + "." + what); }
};

// Only the events of one kind, for order checks.
inline std::vector<std::string> Only(const std::string& suffix) {
  // The match is on the end of the entry, so "Update" also picks up "r.LateUpdate" and
  // "r.FixedUpdate"; pass ".Update" to get the plain ones alone.
  std::vector<std::string> out;
  for (const auto& s : Journal())
    if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(s);
  return out;
}

}  // namespace testing_support
