#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::platform {

// What GetPrivateProfileStringW left: the whole buffer, turned to UTF-8 (NULs
// and all), and the count of UTF-16 units the call reported copying.
struct ProfileRead {
  std::string buffer;
  std::uint32_t copied = 0;
};

// The longest text, in UTF-8 bytes, a write takes as its value (or section,
// key or file name); a longer one is refused before any call, by both
// backends alike, and the target picker keeps the list within it. The ANSI
// calls turned each argument into a counted UTF-16 string of at most 32,767
// units with its NUL, and past that did not fail but wrote what the failed
// conversion left, or deleted the key. The wide calls take the UTF-16 as it
// is, so that failure is gone (Wine writes and reads back 70,012 units), but
// the bound stays the program's own, the same on every system: a UTF-8 text
// never has fewer bytes than UTF-16 units, nor than its form in any ANSI code
// page, so a value within it stays within a counted UTF-16 string and within
// 32,766 bytes of the ANSI file.
inline constexpr std::size_t MaxProfileTextBytes = 32766;

// What a look at the settings file found.
enum class FileState {
  Missing,     // nothing of that name: a first start
  Readable,    // a file that can be read now
  Unreadable,  // a file that cannot be read now: held open without sharing, locked, access denied
  Folder,      // a folder of that name is in the way
  LinkLoop,    // symbolic links that lead round in a circle
};

struct FileLook {
  FileState state = FileState::Missing;
  bool readOnly = false;  // the file's read-only attribute
};

// Why a file operation failed.
enum class FileError {
  None,
  NotFound,
  AccessDenied,  // a read-only file or folder, or no right to it
  InUse,         // another program holds the file without sharing, or locks part of it
  Other,         // a full disk, a lost drive, ...
  LinkLoop,      // symbolic links that lead round in a circle
};

// A whole file's bytes, or why they could not be had.
struct FileBytes {
  FileError error = FileError::None;
  std::string bytes;
};

// Where a path finally leads.
struct FinalPath {
  FileError error = FileError::None;
  std::string path;  // the path itself when it is no link, or is missing
};

// The settings file: kernel32's wide profile functions, so a path outside the
// ANSI code page still reaches its file; the system keeps the file itself in
// the ANSI code page.
class Profile {
 public:
  virtual ~Profile() = default;
  // The folder of the running executable as the system reports it: a drive
  // root with its backslash, other folders without one.
  virtual std::string exeFolder() = 0;
  // GetPrivateProfileStringW(section, key, NULL, buffer, bufferSize, file),
  // bufferSize in UTF-16 units.
  virtual ProfileRead getString(const std::string& file, const std::string& section, const std::string& key,
                                std::uint32_t bufferSize) = 0;
  // WritePrivateProfileStringW(section, key, value, file); false when it
  // failed. An argument longer than MaxProfileTextBytes, or one that cannot
  // be converted, is refused without a call: false, the file unchanged.
  virtual bool writeString(const std::string& file, const std::string& section, const std::string& key,
                           const std::string& value) = 0;
  // WritePrivateProfileStringW(section, NULL, NULL, file): the section and
  // every key in it go; false when the call failed.
  virtual bool deleteSection(const std::string& file, const std::string& section) = 0;
  // GetPrivateProfileSectionNamesW: the file's sections in file order, empty
  // for a missing or unreadable file.
  virtual std::vector<std::string> sectionNames(const std::string& file) = 0;

  // --- the file as a whole
  // Whether the file is there and can be read, without changing it (the
  // open shares everything, and one byte is read to meet a lock).
  virtual FileLook lookAtFile(const std::string& path) = 0;
  // CopyFileW(from, to, FALSE): `to` is replaced when it exists.
  virtual FileError copyFile(const std::string& from, const std::string& to) = 0;
  // MoveFileExW(replacement, target, MOVEFILE_REPLACE_EXISTING |
  // MOVEFILE_WRITE_THROUGH): in one step the target is the replacement's
  // content, or is left as it was.
  virtual FileError replaceFile(const std::string& replacement, const std::string& target) = 0;
  // DeleteFileW; a missing file is no failure.
  virtual void deleteFile(const std::string& path) = 0;
  // The file's bytes as they are, in one read (the open shares everything).
  virtual FileBytes readFile(const std::string& path) = 0;
  // Creates the file (or empties it) and writes the bytes, flushed to the
  // disk. Some systems report success for bytes a full disk did not take:
  // a caller that must be sure reads the file back.
  virtual FileError writeFile(const std::string& path, std::string_view bytes) = 0;
  // Program text (UTF-8) to the system's ANSI code page and back, as the
  // profile functions turn every name and value of an ANSI file: a character
  // the code page lacks becomes '?'.
  virtual std::string toAnsi(std::string_view utf8) = 0;
  virtual std::string fromAnsi(std::string_view bytes) = 0;
  // The file a path finally names once every symbolic link is followed.
  virtual FinalPath finalPath(const std::string& path) = 0;
  // Sleep: the pause before a file is tried again.
  virtual void pause(std::uint32_t milliseconds) = 0;
};

}  // namespace quorvane::platform
