#pragma once
// The profile files on disk: the stored form of a player document and the crash-safe writing of
// each ".dat" file with its ".size" file.
#include <cstdint>
#include <memory>
#include <string>

namespace ZEP {

// Every byte of a stored player document is combined with this byte. It only keeps the files from
// being read or edited at a glance; it protects nothing. Stored profiles rely on it: never change it.
constexpr unsigned char kProfileScrambleByte = 0x2A;

// The stored form of a serialised document: every byte combined with the scramble byte, then
// every 0x0A written as 0x0D 0x0A (the text-mode form the profile format has always had).
std::string EncodeProfileText(const std::string& text);
// The document back from its stored form: every pair 0x0D 0x0A read as 0x0A, then unscrambled.
std::string DecodeProfileBytes(const std::string& stored);
// The 4-byte little-endian form of a stored length, and back; a value shorter than 4 bytes does
// not decode (more bytes than 4: the first four count).
std::string EncodeStoredLength(uint32_t length);
bool DecodeStoredLength(const std::string& bytes, uint32_t* length);

// The few disk operations the profile files need, so that tests can make any one of them fail.
class IProfileFiles {
 public:
  virtual ~IProfileFiles() = default;
  // The whole file; false when it cannot be opened or read.
  virtual bool Read(const std::string& path, std::string& out) = 0;
  // Creates or truncates the file and writes every byte, flushed to the disk before it is closed;
  // false on any failure.
  virtual bool Write(const std::string& path, const std::string& bytes) = 0;
  // Renames over an existing file in one step; false on failure.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // Makes the folder's entries durable: a rename reaches the disk only with its folder; false on
  // failure.
  virtual bool SyncFolder(const std::string& folder) = 0;
  // Deletes the file; false when there was none or it could not be deleted.
  virtual bool Remove(const std::string& path) = 0;
};

// The real disk, opened and deleted through the application's file system when there is one.
class CDiskProfileFiles : public IProfileFiles {
 public:
  bool Read(const std::string& path, std::string& out) override;
  bool Write(const std::string& path, const std::string& bytes) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;
  bool SyncFolder(const std::string& folder) override;
};

// What loading one ".dat" file found.
struct StoredProfile {
  bool Found = false;         // the ".dat" file opened
  std::string Bytes;          // its stored bytes
  bool LengthMatches = false; // its ".size" file holds exactly its length
};

// Writes and reads the profile files so that an interrupted save never loses what was stored.
// A pair is saved as: "<dat>.tmp" and "<dat>.size.tmp" written completely and flushed, then
// "<dat>.tmp" renamed over "<dat>", then "<dat>.size.tmp" over "<dat>.size". Before the first
// rename the old pair is untouched; between the renames the new ".size.tmp" holds the new ".dat"'s
// length, which is how loading recognises the case and finishes the save. Every rename is followed
// by a sync of the folder, so that after a power cut the disk holds the renames in the order they
// were made and none that a completed save made is missing.
class CProfileStore {
 public:
  CProfileStore();
  explicit CProfileStore(std::unique_ptr<IProfileFiles> files);
  ~CProfileStore();

  // The pair "<datPath>" and "<datPath>.size" for these stored bytes. False when the save did not
  // complete; what was stored before is then still there (or recoverable at the next load).
  bool SavePair(const std::string& datPath, const std::string& stored);
  // One plain file written under "<path>.tmp" and renamed over "<path>".
  bool SaveFile(const std::string& path, const std::string& bytes);
  // The stored ".dat" and whether its ".size" agrees, finishing a save that stopped between its two
  // renames. Left-over temporary files of the pair are removed.
  StoredProfile LoadPair(const std::string& datPath);
  // A plain file; false when it cannot be read. A left-over "<path>.tmp" is removed.
  bool LoadFile(const std::string& path, std::string& out);
  // Moves the pair of one slot to another slot that holds none, so that the player is never in
  // both slots nor in neither: the length goes to "<to>.size.tmp", "<from>" is renamed to "<to>"
  // (a load in between finishes the move from the ".size.tmp"), the ".size.tmp" to "<to>.size",
  // and "<from>.size" is deleted. False when "<from>" could not be moved.
  bool MovePair(const std::string& fromDat, const std::string& toDat);
  // Deletes the pair and any temporary files of it.
  void RemovePair(const std::string& datPath);
  // Deletes only the temporary files of a pair, left by saves that never completed.
  void RemoveTemporaries(const std::string& datPath);

  IProfileFiles& Files() { return *DiskFiles; }

 private:
  // The rename, then the sync of the folder that holds the new name; a failing sync is reported
  // (the rename took place, only its durability is in doubt). False when the rename failed.
  bool RenameDurably(const std::string& from, const std::string& to);

  std::unique_ptr<IProfileFiles> DiskFiles;
};

}  // namespace ZEP
