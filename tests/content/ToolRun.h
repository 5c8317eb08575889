#pragma once
// Runs a content tool of the same build for real, the way its make script does: the arguments
// quoted for the shell, its standard output dropped and its standard error kept in a file of the
// test's temporary folder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/TempFolder.h"

namespace zeptest {

struct ToolRun {
  int ExitCode = -1;
  std::string Errors;
};

// The built tool `name` (zep-...) beside the test programs' folder.
inline std::string BuiltToolPath(const std::string& name) {
  return (std::filesystem::canonical("/proc/self/exe").parent_path() / ".." / "tools" / name).string();
}

inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline ToolRun RunBuiltTool(const std::string& name, const TempFolder& temp, const std::vector<std::string>& args) {
  std::string command = ShellQuote(BuiltToolPath(name));
  for (const std::string& arg : args) command += " " + ShellQuote(arg);
  const std::string errors = temp / (name + "-errors.txt");
  command += " >/dev/null 2>" + ShellQuote(errors);
  const int status = std::system(command.c_str());
  ToolRun run;
  if (status != -1 && WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
  run.Errors = ReadText(errors);
  return run;
}

}  // namespace zeptest
