// What make-disc asks of the system it runs on: the tool's own folder, the command line, other
// programs to start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace author {

// The folder of the tool's program file.
std::filesystem::path ToolFolder();

// The arguments after the program's name, UTF-8 (on Windows read from the wide command line, not
// from argv's code page).
std::vector<std::string> Utf8Arguments(int argc, char** argv);
// A path named by a UTF-8 argument.
std::filesystem::path PathOf(const std::string& argument);

// The program `name` (".exe" added on Windows) in an absolute folder of PATH.
std::optional<std::filesystem::path> FindOnPath(std::string_view name);
// Starts the program with the arguments (UTF-8), each passed as one, and waits for its end: its
// exit status, nothing when it could not be started.
std::optional<int> RunProgram(const std::filesystem::path& program,
                              const std::vector<std::string>& args);

}  // namespace author
