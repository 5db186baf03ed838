// Where the game's own files (its font, its icons) are. They are found from the executable's
// place, never from a path compiled in, so an installed tree works under any prefix and from
// any working directory.
#pragma once
#include <filesystem>
#include <string>

namespace heliops {

// The running executable (/proc/self/exe), else argv[0] made absolute.
std::filesystem::path ExecutablePath(const char* argv0);

// The data folder for an executable at `exe`: EXE_DIR/../share/heliops when installed,
// else EXE_DIR/data (a build folder). Empty when neither holds the game's files.
std::string FindGameData(const std::filesystem::path& exe);

// DATA/relative when that file is there, else `fallback`.
std::string GameFile(const std::string& data, const std::string& relative, const std::string& fallback);
// The same for a folder of the game's data.
std::string GameFolder(const std::string& data, const std::string& relative, const std::string& fallback);

}  // namespace heliops
