// zep-picgen: draws the built-in sample pictures and puts pictures side by side on contact sheets.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Samples.h"
#include "ZEP/Diagnostics.h"
#include "picgen.h"

namespace {

using namespace ZEP::picgen;

// Prints the command summary to stderr and returns 2, which main and RunSheet pass on as the exit
// status for wrong arguments.
int Usage() {
  std::fprintf(stderr,
               "usage: zep-picgen list\n"
               "       zep-picgen sample <name> <output.png|output.jpg>\n"
               "       zep-picgen samples <folder>\n"
               "       zep-picgen sheet <output.png|output.jpg> <columns> <picture.png>...\n"
               "list: names the built-in samples. sample: draws one. samples: draws every sample into\n"
               "<folder> as <name>.png (opaque ones as <name>.jpg). sheet: puts PNG pictures side by side\n"
               "at 1:1, <columns> to a row, on a grey contact sheet.\n");
  return 2;
}

bool DrawSample(const Sample& sample, const std::string& output) {
  Canvas canvas(sample.Width, sample.Height);
  // An invalid canvas returns false without a message here, since the Canvas constructor already
  // prints an error for a bad size.
  if (!canvas.Valid()) return false;
  if (!sample.Draw(canvas)) {
    ZEP::PrintError("zep-picgen: the sample \"%s\" could not be drawn", sample.Name);
    return false;
  }
  // Write chooses PNG or JPEG from the extension, so a sample named with ".jpg" is written opaque
  // over black.
  return canvas.Write(output);
}

int RunSample(const std::string& name, const std::string& output) {
  const Sample* sample = FindSample(name);
  if (sample == nullptr) {
    ZEP::PrintError("zep-picgen: no sample named \"%s\" (see zep-picgen list)", name.c_str());
    return 1;
  }
  return DrawSample(*sample, output) ? 0 : 1;
}

int RunSamples(const std::string& folder) {
  bool ok = true;
  for (const Sample& sample : Samples()) {
    // DrawSample is called before `&& ok`, so every sample is still drawn after one fails, while
    // ok stays false once any fails.
    ok = DrawSample(sample, folder + "/" + sample.Name + sample.Extension) && ok;
  }
  return ok ? 0 : 1;
}

int RunSheet(const std::string& output, const std::string& columnsText, const std::vector<std::string>& inputs) {
  char* end = nullptr;
  long columns = std::strtol(columnsText.c_str(), &end, 10);
  // Rejects empty text (end still at the start), trailing characters ("3x") and counts outside 1
  // to 1000, so "0" ends with exit status 2.
  if (end == columnsText.c_str() || *end != '\0' || columns < 1 || columns > 1000) return Usage();
  std::vector<Canvas> pictures;
  for (const std::string& input : inputs) {
    pictures.push_back(Canvas::ReadPng(input));
    // The first unreadable PNG ends the run with status 1; ReadPng has already printed why.
    if (!pictures.back().Valid()) return 1;
  }
  // The addresses are taken only after every push_back, because growing the vector would move the
  // canvases taken earlier.
  std::vector<const Canvas*> pointers;
  for (const Canvas& picture : pictures) pointers.push_back(&picture);
  Canvas sheet = ContactSheet(pointers, static_cast<int>(columns), 8);
  return sheet.Valid() && sheet.Write(output) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "list") {
    for (const Sample& sample : Samples()) {
      std::printf("%-11s %4d x %-4d %s  %s\n", sample.Name, sample.Width, sample.Height, sample.Extension,
                  sample.Summary);
    }
    return 0;
  }
  if (args.size() == 3 && args[0] == "sample") return RunSample(args[1], args[2]);
  if (args.size() == 2 && args[0] == "samples") return RunSamples(args[1]);
  // At least one picture is required: the output, the column count and one or more inputs make
  // four arguments.
  if (args.size() >= 4 && args[0] == "sheet") {
    return RunSheet(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
  }
  return Usage();
}
