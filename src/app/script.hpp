// Automation scripts: one command a line, run against a headless session.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace heliops {

class Session;

struct ScriptLine {
  int number = 0;
  std::vector<std::string> words;
};

// Splits a script into commands. Returns false and sets `error` ("LINE: message") on an
// unmatched quote, an unknown command, a wrong word count or a bad number.
bool ParseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error);

// Reads the script a --script names (a file, or "-" for standard input). Returns false with the
// message printed (a folder, a file that cannot be read).
bool ReadScript(const std::string& name, std::string& text, std::ostream& err);

// Runs a script; the exit status is 0 when done, 2 for a syntax error, 3 for a failed step.
// A recording (its second line kRecordingMark) replays to its final dump even when the game
// quits on the way; one cut off before its end marker runs what it has, dumps, says so and
// gives kExitCutRecording.
int RunScript(Session& s, const std::string& text, const std::string& name, std::ostream& out, std::ostream& err);
inline constexpr int kExitCutRecording = 5;
// The second line of a recording, and its last: a replay of one without the end was cut off
// (a crash, a full disk) and says so.
inline constexpr const char* kRecordingMark = "# heliops recording";
inline constexpr const char* kEndMark = "# end of recording";
// Pixels a script may name: beyond any screen.
inline constexpr double kScriptPixels = 1e6;

// One JSON line of state, of every loaded object or of those the paths name.
std::string DumpState(Session& s, const std::vector<std::string>& paths, std::size_t& logFrom, std::size_t& soundFrom,
                      std::size_t& linkFrom);

}  // namespace heliops
