#pragma once
// The settings files of the simulated desktop: profile (INI) files kept as
// byte strings by path, read and rewritten on every call the way the system's
// profile functions do.
//
// The narrow encoding standing in for the ANSI code page is UTF-8 (a Windows
// set to code page 65001) unless a test chooses the Western one: in UTF-8
// program text passes unchanged, Chinese included, and bytes that are not
// UTF-8 come back as U+FFFD, as the system's conversion does. The Western
// stand-in (for code page 1252) holds U+0000..U+00FF, one byte each, and
// keeps every other character as '?'.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile.h"

namespace quorvane::sim {

// Paths, like section and key names, compare without regard to ASCII case.
struct CaseInsensitiveLess {
  using is_transparent = void;  // looked up by string_view, without a copy
  bool operator()(std::string_view a, std::string_view b) const;
};

class SimProfile : public platform::Profile {
 public:
  // --- platform::Profile
  std::string exeFolder() override { return folder; }
  // Finds the first section of that name and the first key of that name in
  // it; the value up to a NUL, trimmed of blanks and of one pair of enclosing
  // quotes, cut to bufferSize - 1 UTF-16 units, the count of which it
  // reports. Missing file, section or key: all NULs, 0. CR LF, LF and CR all end a line; a leading UTF-8 mark is
  // skipped.
  platform::ProfileRead getString(const std::string& file, const std::string& section, const std::string& key,
                                  std::uint32_t bufferSize) override;
  // Creates the file and the section as needed, replaces an existing key's
  // value in its line, appends a new key after the last line of its section.
  // Every other byte of the file stays as it was. A write with an argument
  // longer than platform::MaxProfileTextBytes fails and changes nothing.
  bool writeString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override;
  // Removes the first section of that name, its header and every line up to
  // the next section.
  bool deleteSection(const std::string& file, const std::string& section) override;
  std::vector<std::string> sectionNames(const std::string& file) override;

  // A file in lockedFiles is Unreadable, one in folders a Folder; a file in
  // readOnlyFiles, or a copy of one, is read-only.
  platform::FileLook lookAtFile(const std::string& path) override;
  // Fails for a locked or missing source and for a target that may not be
  // written; the copy is read-only when the source is.
  platform::FileError copyFile(const std::string& from, const std::string& to) override;
  // Fails (the target left as it was) when either file is locked, the target
  // is read-only or a folder, or its folder may not be written.
  platform::FileError replaceFile(const std::string& replacement, const std::string& target) override;
  void deleteFile(const std::string& path) override;
  void pause(std::uint32_t milliseconds) override;
  // Reads follow links; a locked file is InUse.
  platform::FileBytes readFile(const std::string& path) override;
  // Fails as a copy to that path would; past diskRoom the bytes are cut
  // short and the write still reports success, as one system did.
  platform::FileError writeFile(const std::string& path, std::string_view bytes) override;
  std::string toAnsi(std::string_view utf8) override { return toFile(utf8); }
  std::string fromAnsi(std::string_view bytes) override { return fromFile(bytes); }
  platform::FinalPath finalPath(const std::string& path) override;

  // --- the test's side
  std::string folder = "C:\\Games\\Quorvane";

  void setFile(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
  std::optional<std::string> file(const std::string& path) const;
  bool hasFile(const std::string& path) const { return files_.contains(path); }
  void removeFile(const std::string& path) { files_.erase(path); }
  // Every file kept, by path.
  std::vector<std::string> filePaths() const;

  enum class CodePage { Utf8, Western };
  CodePage codePage = CodePage::Utf8;

  // Failure switches: writes to these files, or to any file in these
  // folders, fail and change nothing.
  std::set<std::string, CaseInsensitiveLess> readOnlyFiles;
  std::set<std::string, CaseInsensitiveLess> unwritableFolders;
  // Held open by another program without sharing: reads find nothing and
  // writes, copies and replacements fail, until the test takes it out.
  std::set<std::string, CaseInsensitiveLess> lockedFiles;
  // Paths that are folders: nothing can be read from or written to them.
  std::set<std::string, CaseInsensitiveLess> folders;

  // Symbolic links: a path that leads to another (which may be a link too).
  // Looks and reads follow them; a replacement or deletion of a link's own
  // path takes the link away, as the system's do.
  std::map<std::string, std::string, CaseInsensitiveLess> links;
  // The room left on the disk: a whole-file write keeps only this many bytes.
  std::optional<std::size_t> diskRoom;

  struct FileWrite {
    std::string path, bytes;
    bool ok = false;
  };
  std::vector<FileWrite> fileWrites;  // every whole-file write asked for, in order

  struct WriteCall {
    std::string file, section, key, value;
    bool ok = false;
  };
  std::vector<WriteCall> writes;      // every write asked for, in order
  int reads = 0;                      // profile reads and whole-file reads
  std::vector<std::uint32_t> pauses;  // every pause asked for, in order
  // Runs at every pause: the moment another program may let go of a file.
  std::function<void()> onPause;
  // Runs just before a replacement takes effect.
  std::function<void(const std::string& replacement, const std::string& target)> onReplace;
  // Runs at the start of every read with its section and key (both empty
  // for a whole-file read), so a test can look at the program's state at
  // that moment.
  std::function<void(const std::string& section, const std::string& key)> onRead;
  // Runs at the start of every write, likewise.
  std::function<void(const std::string& section, const std::string& key)> onWrite;

 private:
  bool mayWrite(const std::string& file) const;
  bool folderWritable(const std::string& file) const;
  // Program text (UTF-8) to the bytes of the file, and back.
  std::string toFile(std::string_view text) const;
  std::string fromFile(std::string_view bytes) const;
  // Where a path leads once its links are followed; nullopt for a loop.
  std::optional<std::string> follow(const std::string& path) const;
  std::map<std::string, std::string, CaseInsensitiveLess> files_;
};

}  // namespace quorvane::sim
