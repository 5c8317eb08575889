// zep-pack: packs a content folder (usually Resources/) into a game pack.
#include <cstdio>
#include <string>

#include "PackWriter.h"

int main(int argc, char** argv) {
  // Empty arguments are refused like a wrong count. The exit code is 2 for usage and 1 for a
  // failure.
  if (argc != 3 || argv[1][0] == '\0' || argv[2][0] == '\0') {
    std::fprintf(stderr,
                 "usage: zep-pack <folder> <output.pack>\n"
                 "Packs every file under <folder> into <output.pack>, keyed by its path relative to\n"
                 "<folder> (\"xml/config.xml\"), with a listing of every folder.\n");
    return 2;
  }
  ZEP::pack::PackPlan plan;
  std::string error;
  // The output path is passed as the skip, so an earlier pack lying inside the folder is not
  // packed into the new one.
  if (!ZEP::pack::ScanFolder(argv[1], argv[2], plan, &error) || !ZEP::pack::WritePlan(plan, argv[2], &error)) {
    std::fprintf(stderr, "zep-pack: %s\n", error.c_str());
    return 1;
  }
  std::printf("zep-pack: %zu files, %zu folders -> %s\n", plan.Files.size(), plan.Folders.size(), argv[2]);
  return 0;
}
