#pragma once
// Writes a game pack: the archive the engine's CGamePack reads. Header-only and independent of the
// engine, so that the zep-pack tool and the tests share one writer.
//
// Layout (every integer 32-bit signed little-endian):
//   "ZEPPACK\0", version 1, T = table length, T / 264 entries {name[256], size, offset},
//   X = listing length, X bytes of listing XML, then the file contents at their offsets.
// A stored name is the key followed by one filler character, because the reader drops the last
// character of every stored name. The listing names every folder ("atlases", "localization/en")
// with the names it holds, files and sub-folders alike, as the disk listing would give them.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace ZEP::pack {

constexpr int32_t kVersion = 1;
constexpr int32_t kHeaderSize = 16;
constexpr int32_t kNameSize = 256;
constexpr int32_t kEntrySize = 264;
// Appended to each key so that the reader, which drops a stored name's last character, gets the key.
constexpr char kNameFiller = '*';

// Folder key ("localization/en") -> names in that folder, in listing order.
using Listing = std::map<std::string, std::vector<std::string>>;

inline void PutInt32(std::string& out, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// The 16-byte header: magic, version and table length.
inline std::string EncodeHeader(int32_t version, int32_t tableLength) {
  std::string out("ZEPPACK", 8);
  PutInt32(out, version);
  PutInt32(out, tableLength);
  return out;
}

// One 264-byte table entry; the stored name is cut or zero-padded to 256 bytes.
inline std::string EncodeEntry(const std::string& storedName, int32_t size, int32_t offset) {
  std::string out = storedName.substr(0, kNameSize);
  out.resize(kNameSize, '\0');
  PutInt32(out, size);
  PutInt32(out, offset);
  return out;
}

inline std::string EscapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// The directory listing document.
inline std::string EncodeListing(const Listing& folders) {
  std::string out = "<pack>\n";
  for (const auto& [folder, names] : folders) {
    out += "  <directory name=\"" + EscapeXml(folder) + "\">\n";
    for (const std::string& name : names) out += "    <file name=\"" + EscapeXml(name) + "\"/>\n";
    out += "  </directory>\n";
  }
  out += "</pack>\n";
  return out;
}

// What a folder turns into: every regular file under its key, and the listing of every sub-folder.
struct PackPlan {
  struct File {
    std::string Key;       // "xml/config.xml"
    std::string DiskPath;  // where its bytes are read from
    uint64_t Size = 0;
  };
  std::vector<File> Files;  // sorted by key
  Listing Folders;
};

namespace detail {
// A name the format can carry unchanged: the reader turns "\" into "/", and the listing is XML,
// which cannot hold control characters.
inline bool IsStorableName(const std::string& name) {
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

inline bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}
}  // namespace detail

// Walks `folder`; `skip` (the output file, when it lies inside) is left out.
inline bool ScanFolder(const std::string& folder, const std::string& skip, PackPlan& plan, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code code;
  if (!fs::is_directory(folder, code)) return detail::Fail(error, "not a folder: " + folder);
  plan = PackPlan();
  fs::recursive_directory_iterator it(folder, code), end;
  if (code) return detail::Fail(error, "cannot list " + folder + ": " + code.message());
  for (; it != end; it.increment(code)) {
    if (code) return detail::Fail(error, "cannot list " + folder + ": " + code.message());
    const fs::path& path = it->path();
    std::string key = path.lexically_relative(folder).generic_string();
    std::string name = path.filename().string();
    if (!detail::IsStorableName(name)) return detail::Fail(error, "name cannot be stored in a pack: " + key);
    std::string parent = fs::path(key).parent_path().generic_string();
    bool isFolder = it->is_directory(code);
    if (isFolder) {
      plan.Folders[key];  // every folder is listed, even an empty one
    } else {
      if (!skip.empty() && fs::equivalent(path, skip, code)) continue;
      if (!it->is_regular_file(code)) continue;
      if (key.size() + 1 >= static_cast<size_t>(kNameSize))
        return detail::Fail(error, "path too long for a pack entry: " + key);
      plan.Files.push_back({key, path.string(), it->file_size(code)});
      if (code) return detail::Fail(error, "cannot measure " + key);
    }
    if (!parent.empty()) plan.Folders[parent].push_back(name);
  }
  std::sort(plan.Files.begin(), plan.Files.end(),
            [](const PackPlan::File& a, const PackPlan::File& b) { return a.Key < b.Key; });
  for (auto& entry : plan.Folders) std::sort(entry.second.begin(), entry.second.end());
  return true;
}

// Writes the pack of `plan` to `output`. Each file is read as it is written and must still have
// the size it had when the folder was scanned.
inline bool WritePlan(const PackPlan& plan, const std::string& output, std::string* error) {
  const uint64_t limit = INT32_MAX;
  uint64_t tableLength = static_cast<uint64_t>(plan.Files.size()) * kEntrySize;
  std::string listing = EncodeListing(plan.Folders);
  uint64_t offset = kHeaderSize + tableLength + 4 + listing.size();
  if (offset > limit) return detail::Fail(error, "too many files for one pack");

  std::string head = EncodeHeader(kVersion, static_cast<int32_t>(tableLength));
  for (const PackPlan::File& file : plan.Files) {
    if (file.Size > limit || offset + file.Size > limit) return detail::Fail(error, "pack would exceed 2 GiB");
    head += EncodeEntry(file.Key + kNameFiller, static_cast<int32_t>(file.Size), static_cast<int32_t>(offset));
    offset += file.Size;
  }
  PutInt32(head, static_cast<int32_t>(listing.size()));
  head += listing;

  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  if (!out) return detail::Fail(error, "cannot create " + output);
  out.write(head.data(), static_cast<std::streamsize>(head.size()));
  std::string bytes;
  for (const PackPlan::File& file : plan.Files) {
    std::ifstream in(file.DiskPath, std::ios::binary);
    bytes.assign(static_cast<size_t>(file.Size), '\0');
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) || in.peek() != EOF)
      return detail::Fail(error, "cannot read " + file.DiskPath + " (or it changed while packing)");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  out.close();
  if (!out) return detail::Fail(error, "cannot write " + output);
  return true;
}

// Packs everything under `folder` into `output`; on failure `error` says why.
inline bool WritePack(const std::string& folder, const std::string& output, std::string* error = nullptr) {
  PackPlan plan;
  return ScanFolder(folder, output, plan, error) && WritePlan(plan, output, error);
}

}  // namespace ZEP::pack
