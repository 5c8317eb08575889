// zep-soundgen: synthesises the game's interface sounds and music and writes them as Ogg Vorbis,
// together with the sound list that names them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "Dsp.h"
#include "OggWriter.h"
#include "SoundList.h"

namespace {

using namespace ZEP::soundgen;

int Usage() {
  std::fprintf(stderr,
               "usage: zep-soundgen <resources-folder> [name ...]\n"
               "       zep-soundgen --list\n"
               "Renders the game's sounds into <resources-folder>/sounds/ and its music into\n"
               "<resources-folder>/music/ as Ogg Vorbis at 44100 Hz. Without names it renders all of\n"
               "them and writes <resources-folder>/xml/sounds.xml; with names only those files.\n"
               "--list prints every name with its group.\n");
  // Exit code 2 marks a usage error, apart from 1 for a failed sound.
  return 2;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  // close() flushes, so the stream state after it reports failures to open, write or flush.
  return static_cast<bool>(file);
}

bool MakeSound(const std::filesystem::path& root, const SoundEntry& entry) {
  CAudioBuffer audio(1, 0);
  std::string error;
  if (!RenderSound(entry, audio, &error)) {
    std::fprintf(stderr, "zep-soundgen: %s\n", error.c_str());
    return false;
  }
  const std::filesystem::path path = root / SoundPath(entry);
  std::error_code ignored;
  // A directory error is ignored here; it shows up as the write below failing.
  std::filesystem::create_directories(path.parent_path(), ignored);
  // The serial comes from the name, so running the tool again gives byte-identical files.
  if (!WriteOggVorbis(path.string(), audio, SoundQuality(entry), SeedFromName(entry.Name), &error)) {
    std::fprintf(stderr, "zep-soundgen: %s: %s\n", SoundPath(entry).c_str(), error.c_str());
    return false;
  }
  std::printf("zep-soundgen: %s (%.2f s, %d ch, %ju bytes)\n", SoundPath(entry).c_str(),
              static_cast<double>(audio.GetFrames()) / kSampleRate, audio.GetChannels(),
              static_cast<uintmax_t>(std::filesystem::file_size(path, ignored)));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // --list is recognised only as the sole argument; with other arguments it fails the '-' check
  // below and prints the usage.
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const SoundEntry& entry : SoundCatalogue()) std::printf("%s %s\n", entry.Name.c_str(), entry.Group.c_str());
    return 0;
  }
  if (argc < 2 || argv[1][0] == '\0' || argv[1][0] == '-') return Usage();
  const std::filesystem::path root = argv[1];

  std::vector<const SoundEntry*> wanted;
  // Every name is checked before anything is rendered, so a typo stops the run before any file is
  // written; a name given twice is rendered twice.
  for (int i = 2; i < argc; ++i) {
    const SoundEntry* entry = FindSound(argv[i]);
    if (entry == nullptr) {
      std::fprintf(stderr, "zep-soundgen: no sound named \"%s\" (see --list)\n", argv[i]);
      return 1;
    }
    wanted.push_back(entry);
  }
  const bool everything = wanted.empty();
  if (everything) {
    for (const SoundEntry& entry : SoundCatalogue()) wanted.push_back(&entry);
  }

  for (const SoundEntry* entry : wanted) {
    // The run stops at the first failed sound; files already written are kept.
    if (!MakeSound(root, *entry)) return 1;
  }
  // The sound list is rewritten only on a full run, and only after every file has succeeded.
  if (everything) {
    std::error_code ignored;
    std::filesystem::create_directories(root / "xml", ignored);
    if (!WriteText(root / "xml/sounds.xml", SoundListXml())) {
      std::fprintf(stderr, "zep-soundgen: cannot write %s\n", (root / "xml/sounds.xml").string().c_str());
      return 1;
    }
    std::printf("zep-soundgen: xml/sounds.xml (%zu sounds)\n", SoundCatalogue().size());
  }
  return 0;
}
