// zep-art-comics: draws the comics' story pages, the start comics and the final comics of the
// mahjong game and of the nonograms edition, as 1366 x 768 JPEG pictures below a Resources
// folder, and a contact sheet of every page with its scene's name into a sheets folder.
#include <cstdio>
#include <string>
#include <vector>

#include "Pages.h"
#include "ZEP/Diagnostics.h"

namespace {

using namespace ZEP::artcomics;

int Usage() {
  std::fprintf(stderr,
               "usage: zep-art-comics <Resources folder> <sheets folder>\n"
               "Draws the comics' pages into <Resources folder>/images/comics/ (start_1.jpg ...\n"
               "final_4.jpg) and the nonograms edition's into <Resources folder>/images/nonograms/\n"
               "comics/, and their contact sheet comics.png and a PNG copy of each page\n"
               "(comics-start_1.png ..., comics-nonograms-start_1.png ...) into <sheets folder>.\n");
  return 2;
}

// Every page at a third of its size, in reading order, two pages a row, each named below.
bool WriteSheet(const std::vector<ComicPage>& pages, const std::vector<Canvas>& pictures, const std::string& path) {
  const float scale = 0.4f;
  const int cellW = static_cast<int>(kPageWidth * scale), cellH = static_cast<int>(kPageHeight * scale) + 34;
  const int columns = 2, rows = static_cast<int>((pictures.size() + columns - 1) / columns), gap = 16;
  Canvas sheet(columns * cellW + (columns + 1) * gap, rows * cellH + (rows + 1) * gap);
  sheet.FillAll(Color::Hex(0x2A2622));
  const ZEP::picgen::Font font = ZEP::picgen::Font::Load("DejaVuSans");
  for (size_t i = 0; i < pictures.size(); ++i) {
    const float x = static_cast<float>(gap + (i % columns) * (cellW + gap));
    const float y = static_cast<float>(gap + (i / columns) * (cellH + gap));
    sheet.Save();
    sheet.Translate(x, y);
    sheet.Scale(scale, scale);
    sheet.Draw(pictures[i], 0, 0);
    sheet.Restore();
    if (font.Valid())
      sheet.Text(font, 16, pages[i].ContentPath + " - " + pages[i].Title, x, y + cellH - 10, Color::Hex(0xF4EAD2));
  }
  return sheet.Write(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || argv[1][0] == '\0' || argv[2][0] == '\0' || argv[1][0] == '-') return Usage();
  const std::string resources = argv[1], sheets = argv[2];

  std::vector<ComicPage> pages = StartPages();
  for (auto story : {FinalPages, NonogramsStartPages, NonogramsFinalPages})
    for (ComicPage& page : story()) pages.push_back(std::move(page));
  std::vector<Canvas> pictures;
  for (const ComicPage& page : pages) {
    pictures.push_back(page.Draw());
    if (!pictures.back().Valid()) {
      ZEP::PrintError("zep-art-comics: %s could not be drawn; nothing was written", page.ContentPath.c_str());
      return 1;
    }
  }
  for (size_t i = 0; i < pages.size(); ++i) {
    // Pack backgrounds and story pages alike: opaque JPEG at quality 90.
    if (!pictures[i].Write(resources + "/" + pages[i].ContentPath)) return 1;
    // A lossless copy beside the sheet, to look at the page's detail: "images/comics/start_1.jpg"
    // gives comics-start_1.png, "images/nonograms/comics/start_1.jpg" comics-nonograms-start_1.png.
    std::string name = pages[i].ContentPath.substr(std::string("images/").size());
    name = name.substr(0, name.rfind('.'));
    if (const size_t comics = name.find("comics/"); comics != std::string::npos) name.erase(comics, std::string("comics/").size());
    for (char& letter : name)
      if (letter == '/') letter = '-';
    if (!pictures[i].Write(sheets + "/comics-" + name + ".png")) return 1;
  }
  if (!WriteSheet(pages, pictures, sheets + "/comics.png")) return 1;
  std::printf("zep-art-comics: %zu pages -> %s, sheet -> %s/comics.png\n", pages.size(), resources.c_str(), sheets.c_str());
  return 0;
}
