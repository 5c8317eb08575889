// Linked into every program of the sanitized build (scripts/test sanitize).
//
// The options that the sanitized suite relies on are the programs' own defaults, so that every
// run of a sanitized program judges alike: scripts/test, a bare ctest that reruns one test, a
// tool or a game started by hand. Options given in the environment still win, one by one.
//
// GCC's runtime of the undefined-behaviour sanitizer is a library apart from the address
// sanitizer's and, beside it, ignores the log_path option: its reports go to standard error,
// where a test may be capturing them and a child's may be read and dropped. At start-up this
// gives that runtime the report path of ASAN_OPTIONS, with ".ubsan" added so that the two
// runtimes never write one file.
#include <dlfcn.h>

#include <cstdlib>
#include <string>

// A report of either sanitizer ends the program (UBSan's checks are also built not to recover)
// with an exit code of its own, 86, never the 1 that a test expects of a tool that refuses.
extern "C" const char* __asan_default_options() {
  return "halt_on_error=1:detect_leaks=1:abort_on_error=0:exitcode=86";
}
extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1:exitcode=86";
}
// Leaks are reported at exit; scripts/lsan.supp names the system libraries' own leaks, each with
// its reason, and the suppressions that a run used are printed beside its reports.
extern "C" const char* __lsan_default_options() {
  return "suppressions=\"" ZEP_LSAN_SUPPRESSIONS "\":print_suppressions=1";
}

namespace {

// The last log_path of a sanitizer's options (the last one wins, as the runtimes read them);
// empty when there is none or it names a standard stream.
std::string LogPathOf(const char* options) {
  if (options == nullptr) return "";
  const std::string text = options;
  const std::string key = "log_path=";
  size_t at = std::string::npos;
  for (size_t found = text.find(key); found != std::string::npos; found = text.find(key, found + 1))
    if (found == 0 || std::string(":, \t\n").find(text[found - 1]) != std::string::npos) at = found;
  if (at == std::string::npos) return "";
  const size_t start = at + key.size();
  const std::string path = text.substr(start, text.find_first_of(":, \t\n", start) - start);
  return path == "stderr" || path == "stdout" ? "" : path;
}

__attribute__((constructor)) void SendUndefinedBehaviourReportsToTheLog() {
  const std::string path = LogPathOf(std::getenv("ASAN_OPTIONS"));
  if (path.empty()) return;
  void* runtime = dlopen("libubsan.so.1", RTLD_NOLOAD | RTLD_LAZY);
  if (runtime == nullptr) return;
  using SetReportPath = void (*)(const char*);
  // Looked up in that library, not in the address sanitizer's, which comes first in the process.
  if (auto set = reinterpret_cast<SetReportPath>(dlsym(runtime, "__sanitizer_set_report_path")))
    set((path + ".ubsan").c_str());
  dlclose(runtime);
}

}  // namespace
