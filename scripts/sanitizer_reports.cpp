// Linked into every program of the sanitized build (scripts/test sanitize).
//
// The options that the sanitized suite relies on are the programs' own defaults, so that every
// run of a sanitized program judges alike: scripts/test, a bare ctest that reruns one test, a
// tool or a game started by hand. Options given in the environment may make the sanitizers
// stricter, never weaker: a program whose environment would weaken them refuses to run.
//
// Reports. Under scripts/sanitized (which names its report folder in ZEP_SANITIZER_REPORTS)
// every report of the address, leak and undefined-behaviour sanitizers goes to a file of that
// folder, whatever log path the process was given: a child that a test starts with an
// environment of its own finds the folder in the environment of its nearest ancestor that has
// it. GCC's undefined-behaviour runtime is a library apart from the address sanitizer's and
// ignores log_path; it is given the same path with ".ubsan" added, so that the two runtimes
// never write one file.
//
// Leaks. The leak check is run here, at exit and when a process ends with _exit (a test's
// forked child, say), and judged against scripts/lsan.supp: a leak is the system's own, and
// suppressed, only when its stack names a library of that file and holds no frame of this
// program's code (a library that calls the program back, as Lua, libpng, libjpeg and vorbisfile
// do, must not hide the program's leaks). Each suppression used is said in a line of its own.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// A sanitizer's report, and a leak, end the program with an exit code of its own, 86, never the
// 1 that a test expects of a tool that refuses. UBSan's checks are also built not to recover.
#define ZEP_SANITIZER_EXIT_CODE 86
#define ZEP_TEXT(x) #x
#define ZEP_NUMBER(x) ZEP_TEXT(x)

// Stack use after return is found through fake stack frames that the compiler prepares and
// this turns on. The leak check at exit is the one below, not the runtime's.
extern "C" const char* __asan_default_options() {
  return "halt_on_error=1:detect_leaks=1:leak_check_at_exit=0:abort_on_error=0"
         ":detect_stack_use_after_return=1:exitcode=" ZEP_NUMBER(ZEP_SANITIZER_EXIT_CODE);
}
extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1:exitcode=" ZEP_NUMBER(ZEP_SANITIZER_EXIT_CODE);
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

// The runtime's own definition returns nothing; a program that defines it suppresses leaks
// beside scripts/lsan.supp, and is refused.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions();

namespace {

const char* const FolderVariable = "ZEP_SANITIZER_REPORTS";

// Where the address sanitizer's reports go ("stderr", "stdout", or a path that gets ".PID" added).
// Plain data, set before the program's own initialisation and used after its destructors.
char ReportPath[4096] = "stderr";
// The process that started this program image, and the forked child that is running it (set
// by fork alone, not by vfork, whose child must not run a leak check in its parent's memory).
pid_t StartedProcess = 0;
pid_t ForkedProcess = 0;
pid_t CheckedProcess = 0;

[[noreturn]] void EndNow(int status) {
  for (;;) syscall(SYS_exit_group, status);
}

void SetReportPath(const std::string& path) {
  std::snprintf(ReportPath, sizeof ReportPath, "%s", path.c_str());
}

bool IsStream(const std::string& path) { return path == "stderr" || path == "stdout"; }

void Write(const std::string& path, const std::string& text) {
  const int file = path == "stderr"   ? STDERR_FILENO
                   : path == "stdout" ? STDOUT_FILENO
                                      : open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (file < 0) return;
  for (size_t done = 0; done < text.size();) {
    const ssize_t wrote = write(file, text.data() + done, text.size() - done);
    if (wrote <= 0) break;
    done += static_cast<size_t>(wrote);
  }
  if (!IsStream(path)) close(file);
}

// The file of this process beside the sanitizers' own ("PATH.KIND.PID"), or their stream.
std::string OwnFile(const std::string& kind) {
  if (IsStream(ReportPath)) return ReportPath;
  return std::string(ReportPath) + "." + kind + "." + std::to_string(getpid());
}

// Ends a program that may not run as it was started, with the reason in a report (on standard
// error too when no wrapper reads the reports).
[[noreturn]] void Refuse(const std::string& reason) {
  const std::string text = "sanitizer options: " + reason + "\n";
  Write(OwnFile("refused"), text);
  if (!IsStream(ReportPath) && std::getenv(FolderVariable) == nullptr) Write("stderr", text);
  EndNow(ZEP_SANITIZER_EXIT_CODE);
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// ---- options --------------------------------------------------------------------------------

// The options of a sanitizer's variable as its runtime reads them: separated by colons, commas
// or white space, a value possibly quoted.
std::vector<std::pair<std::string, std::string>> OptionsOf(const char* options) {
  std::vector<std::pair<std::string, std::string>> found;
  if (options == nullptr) return found;
  const std::string text = options;
  const auto separator = [](char c) { return std::strchr(":, \t\n\r", c) != nullptr; };
  size_t at = 0;
  while (at < text.size()) {
    if (separator(text[at])) {
      ++at;
      continue;
    }
    const size_t equals = text.find('=', at);
    size_t end = at;
    while (end < text.size() && !separator(text[end]) && text[end] != '=') ++end;
    std::string name = text.substr(at, end - at), value;
    if (end < text.size() && end == equals) {
      end = equals + 1;
      if (end < text.size() && (text[end] == '"' || text[end] == '\'')) {
        const size_t close = text.find(text[end], end + 1);
        value = text.substr(end + 1, (close == std::string::npos ? text.size() : close) - end - 1);
        end = close == std::string::npos ? text.size() : close + 1;
      } else {
        const size_t start = end;
        while (end < text.size() && !separator(text[end])) ++end;
        value = text.substr(start, end - start);
      }
    }
    found.emplace_back(name, value);
    at = end;
  }
  return found;
}

// The options that the environment may set, each with the values it may take ("" for any):
// where they report and how they print, or a check stricter than the programs' defaults. Any
// other option (a suppressions file, a check turned off, another exit code) would weaken the
// sanitizers or the judging of their reports, and is refused.
const std::map<std::string, std::vector<std::string>>& AllowedOptions() {
  static const std::map<std::string, std::vector<std::string>> allowed = {
      {"log_path", {}}, {"log_exe_name", {}}, {"verbosity", {}}, {"color", {}},
      {"symbolize", {"1"}}, {"external_symbolizer_path", {}}, {"strip_path_prefix", {}},
      {"print_summary", {}}, {"print_legend", {}}, {"fast_unwind_on_malloc", {}},
      {"halt_on_error", {"1", "true"}}, {"detect_leaks", {"1", "true"}},
      {"print_stacktrace", {"1", "true"}}, {"detect_stack_use_after_return", {"1", "true"}},
      {"check_initialization_order", {"1", "true"}}, {"strict_init_order", {"1", "true"}},
      {"strict_string_checks", {"1", "true"}}, {"detect_container_overflow", {"1", "true"}},
      {"detect_invalid_pointer_pairs", {"1", "2"}}, {"detect_odr_violation", {"1", "2"}},
  };
  return allowed;
}

void RefuseWeakerOptions() {
  for (const char* variable : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    for (const auto& [name, value] : OptionsOf(std::getenv(variable))) {
      const auto allowed = AllowedOptions().find(name);
      bool ok = allowed != AllowedOptions().end();
      if (ok && !allowed->second.empty()) {
        ok = false;
        for (const std::string& strict : allowed->second) ok = ok || value == strict;
      }
      if (!ok)
        Refuse(std::string(variable) + " sets " + name + "=" + value +
               ", which the environment may not set: it may make the sanitizers stricter, never "
               "weaker, and the only leak suppressions are scripts/lsan.supp's");
    }
  }
  if (__lsan_default_suppressions != nullptr) {
    const char* built_in = __lsan_default_suppressions();
    if (built_in != nullptr && built_in[0] != '\0')
      Refuse("the program defines __lsan_default_suppressions (\"" + std::string(built_in) +
             "\"); the only leak suppressions are scripts/lsan.supp's");
  }
}

// The last log_path of a sanitizer's options (the last one wins, as the runtimes read them).
std::string LogPathOf(const char* options) {
  std::string path;
  for (const auto& [name, value] : OptionsOf(options))
    if (name == "log_path") path = value;
  return path;
}

// ---- the report folder ----------------------------------------------------------------------

std::string VariableOf(const std::string& environment, const std::string& name) {
  const std::string key = name + "=";
  for (size_t at = 0; at < environment.size();) {
    const size_t end = environment.find('\0', at);
    const std::string entry = environment.substr(at, end == std::string::npos ? end : end - at);
    if (entry.rfind(key, 0) == 0) return entry.substr(key.size());
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return "";
}

pid_t ParentOf(pid_t process) {
  const std::string stat = ReadFile("/proc/" + std::to_string(process) + "/stat");
  // "PID (NAME) STATE PPID ...": the name may hold spaces and brackets.
  const size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return 0;
  int parent = 0;
  char state = 0;
  if (std::sscanf(stat.c_str() + name_end + 1, " %c %d", &state, &parent) != 2) return 0;
  return parent;
}

// The report folder of this process's own environment, or else of its nearest ancestor's (as
// it was started): a child started with a fresh environment reports to its test's folder.
std::string ReportFolder() {
  if (const char* own = std::getenv(FolderVariable)) return own;
  for (pid_t process = getppid(); process > 1; process = ParentOf(process)) {
    const std::string folder =
        VariableOf(ReadFile("/proc/" + std::to_string(process) + "/environ"), FolderVariable);
    if (!folder.empty()) return folder;
  }
  return "";
}

void SetUndefinedBehaviourReportPath(const std::string& path) {
  void* runtime = dlopen("libubsan.so.1", RTLD_NOLOAD | RTLD_LAZY);
  if (runtime == nullptr) return;
  using SetPath = void (*)(const char*);
  // Looked up in that library, not in the address sanitizer's, which comes first in the process.
  if (auto set = reinterpret_cast<SetPath>(dlsym(runtime, "__sanitizer_set_report_path")))
    set(path.c_str());
  dlclose(runtime);
}

// ---- leaks ----------------------------------------------------------------------------------

struct Leak {
  std::string Text;       // as the leak check printed it
  std::string Library;    // the suppression that it matches, or empty
  bool InProgram = false; // a frame of its stack is this program's code
  unsigned long Bytes = 0, Objects = 0;
};

std::vector<std::string> Suppressions() {
  std::vector<std::string> libraries;
  std::istringstream file(ReadFile(ZEP_LSAN_SUPPRESSIONS));
  for (std::string line; std::getline(file, line);)
    if (line.rfind("leak:", 0) == 0) libraries.push_back(line.substr(5));
  return libraries;
}

// The base address of the program's own image: every frame in it is the project's code (the
// engine and the game are linked in statically).
const void* ProgramBase() {
  Dl_info own{};
  dladdr(reinterpret_cast<const void*>(&ProgramBase), &own);
  return own.dli_fbase;
}

// A frame's library matches "libNAME.so" when its file is that library, of any version.
bool Matches(const char* file, const std::string& library) {
  const char* slash = std::strrchr(file, '/');
  const std::string name = slash != nullptr ? slash + 1 : file;
  return name.rfind(library, 0) == 0 && (name.size() == library.size() || name[library.size()] == '.');
}

void JudgeFrame(Leak& leak, const std::string& line, const std::vector<std::string>& libraries) {
  const size_t at = line.find(" 0x");
  if (at == std::string::npos) return;
  const uintptr_t pc = std::strtoull(line.c_str() + at + 1, nullptr, 16);
  Dl_info frame{};
  if (dladdr(reinterpret_cast<const void*>(pc), &frame) == 0 || frame.dli_fname == nullptr) return;
  if (frame.dli_fbase == ProgramBase()) leak.InProgram = true;
  for (const std::string& library : libraries)
    if (leak.Library.empty() && Matches(frame.dli_fname, library)) leak.Library = library;
}

// Splits a leak check's output into its leaks; a line that is neither a leak nor the check's
// own heading, summary or rule is kept in `other`, so that nothing unexpected is dropped.
std::vector<Leak> LeaksOf(const std::string& output, std::string& other) {
  const std::vector<std::string> libraries = Suppressions();
  std::vector<Leak> leaks;
  std::istringstream lines(output);
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    unsigned long bytes = 0, objects = 0;
    char kind[16] = {};
    if (std::sscanf(line.c_str(), "%15s leak of %lu byte(s) in %lu object(s)", kind, &bytes, &objects) == 3) {
      leaks.push_back({line + "\n", "", false, bytes, objects});
      inside = true;
    } else if (inside && line.find_first_not_of(' ') != std::string::npos &&
               line[line.find_first_not_of(' ')] == '#') {
      leaks.back().Text += line + "\n";
      JudgeFrame(leaks.back(), line, libraries);
    } else {
      inside = false;
      const bool framing = line.empty() || line.find_first_not_of('=') == std::string::npos ||
                         line.find("ERROR: LeakSanitizer: detected memory leaks") != std::string::npos ||
                         line.rfind("SUMMARY: ", 0) == 0 ||
                         // A forked child's check cannot stop its parent's threads (they were not
                         // copied into it); the leaks it finds are reported all the same.
                         (line.find("==Running thread ") != std::string::npos &&
                          line.find(" was not suspended. False leaks are possible.") != std::string::npos);
      if (!framing) other += line + "\n";
    }
  }
  return leaks;
}

// Runs the leak check once in this process; true when it found a leak that is not the system's
// own (it is then reported).
bool CheckLeaks() {
  if (CheckedProcess == getpid()) return false;
  CheckedProcess = getpid();
  // The check prints to a private file, read back here and judged.
  const char* temporary = std::getenv("TMPDIR");
  std::string folder = std::string(temporary != nullptr && temporary[0] != '\0' ? temporary : "/tmp") +
                       "/zep-leak-check.XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    // Without a file to read back, every leak fails the run, the system's own included.
    Write(OwnFile("leaks"), "leak check: no folder for its output; it runs without suppressions\n");
    __lsan_do_leak_check();
    return false;
  }
  const std::string check = folder + "/leaks";
  __sanitizer_set_report_path(check.c_str());
  const bool found = __lsan_do_recoverable_leak_check() != 0;
  __sanitizer_set_report_path(ReportPath);
  const std::string file = check + "." + std::to_string(getpid());
  const std::string output = ReadFile(file);
  unlink(file.c_str());
  rmdir(folder.c_str());
  if (!found && output.empty()) return false;

  std::string other, reported, used;
  unsigned long bytes = 0, objects = 0;
  std::map<std::string, std::pair<unsigned long, unsigned long>> suppressed;
  for (const Leak& leak : LeaksOf(output, other)) {
    if (!leak.Library.empty() && !leak.InProgram) {
      suppressed[leak.Library].first += leak.Objects;
      suppressed[leak.Library].second += leak.Bytes;
      continue;
    }
    reported += "\n" + leak.Text;
    bytes += leak.Bytes;
    objects += leak.Objects;
  }
  for (const auto& [library, counts] : suppressed)
    used += "leak suppression used: " + library + " (" + std::to_string(counts.first) + " object(s), " +
            std::to_string(counts.second) + " bytes)\n";
  std::string text = other;
  if (!reported.empty())
    text += "==" + std::to_string(getpid()) + "==ERROR: LeakSanitizer: detected memory leaks\n" + reported +
            "\nSUMMARY: LeakSanitizer: " + std::to_string(bytes) + " byte(s) leaked in " +
            std::to_string(objects) + " allocation(s).\n";
  Write(OwnFile("leaks"), text + used);
  return !text.empty();
}

// Clears the stack below the caller before the check runs there: the program's last calls left
// copies of pointers in it, which would keep lost blocks reachable for a check that scans its
// own frames. On the real stack, not the address sanitizer's stand-in frames.
__attribute__((noinline, no_sanitize("address"))) void ClearStackBelow() {
  volatile char bytes[65536];
  for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = 0;
}

void CheckLeaksAtExit() {
  ClearStackBelow();
  if (CheckLeaks()) EndNow(ZEP_SANITIZER_EXIT_CODE);
}

[[noreturn]] void EndProcess(int status) {
  // A vfork child shares its parent's memory and has run no fork handler: it is not checked.
  if (getpid() == StartedProcess || getpid() == ForkedProcess) {
    ClearStackBelow();
    if (CheckLeaks()) status = ZEP_SANITIZER_EXIT_CODE;
  }
  EndNow(status);
}

// Before any other initialisation of the program's own.
__attribute__((constructor(101))) void StartSanitizedProgram() {
  StartedProcess = getpid();
  const std::string folder = ReportFolder();
  if (!folder.empty()) {
    // Inherited as it is by the children this one starts.
    setenv(FolderVariable, folder.c_str(), 1);
    SetReportPath(folder + "/report");
    __sanitizer_set_report_path(ReportPath);
    SetUndefinedBehaviourReportPath(std::string(ReportPath) + ".ubsan");
  } else if (const std::string path = LogPathOf(std::getenv("ASAN_OPTIONS")); !path.empty()) {
    SetReportPath(path);
    if (!IsStream(path)) SetUndefinedBehaviourReportPath(path + ".ubsan");
  }
  RefuseWeakerOptions();
  pthread_atfork(nullptr, nullptr, [] { ForkedProcess = getpid(); });
  std::atexit(CheckLeaksAtExit);
}

}  // namespace

// A process that ends with _exit (a forked child that must not run its parent's exit handlers,
// say) skips the exit handlers, the leak check among them: it is run here first.
extern "C" void _exit(int status) { EndProcess(status); }
extern "C" void _Exit(int status) noexcept { EndProcess(status); }
