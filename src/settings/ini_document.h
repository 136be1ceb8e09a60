#pragma once
// The settings file held whole in memory: read once, answered from memory,
// edited there and written back whole. It follows the rules of the system's
// profile functions (the shared table of profile cases holds it to them), so
// a file reads as it always did; every byte that no edit touches stays as it
// was, comments, unknown sections and keys included. Reading each value
// through its own profile call parsed the whole file again every time, and
// writing one rewrote it: start-up and saves grew with keys times file size.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/profile.h"

namespace quorvane::ini {

class Document {
 public:
  // An empty file (none yet). The profile turns names and values to and
  // from the file's code page.
  explicit Document(platform::Profile& codePage);
  // A file's bytes as read. One that starts with the UTF-8 mark is UTF-8
  // throughout, one with the UTF-16 mark (as Notepad saves "Unicode") is
  // UTF-16 throughout and stays so, any other is in the ANSI code page.
  Document(platform::Profile& codePage, std::string_view bytes);

  // The first key of that name in the first section of that name (names
  // compared without regard to ASCII case): its value up to a NUL, trimmed
  // of blanks and of one pair of enclosing quotes, whole; "" when the
  // section, the key or its value is missing.
  std::string value(std::string_view section, std::string_view key) const;
  // Replaces that key's value in its line, or adds the key after the last
  // line of its section, or the section at the end. False, and nothing
  // changed, for an argument longer than platform::MaxProfileTextBytes.
  bool setValue(std::string_view section, std::string_view key, std::string_view value);
  // The first section of that name goes, its header and every line up to
  // the next section.
  void deleteSection(std::string_view section);
  // The sections in the file's order, repeated ones too.
  std::vector<std::string> sectionNames() const;
  // Whether anything but blanks and line ends is there.
  bool hasContent() const;
  // The file's bytes as they now stand.
  std::string bytes() const;
  // Whether the text holds a NUL anywhere (in a UTF-16 file: a NUL character).
  bool holdsNul() const { return holdsNul_; }

 private:
  struct Line {
    std::string text;  // without its line end
    std::string end;   // "\r\n", "\n", "\r", or "" for a last line without one
  };
  struct Section {
    std::optional<Line> header;  // none for the lines before the first section
    std::string name;            // as the file holds it, trimmed
    std::vector<Line> lines;
    // The first line of each key, by its name in ASCII lower case.
    std::unordered_map<std::string, std::size_t> keys;
    bool removed = false;
  };

  void parse(std::string_view bytes);
  void indexLine(Section& section, std::size_t at) const;
  Section* findSection(std::string_view fileName);
  const Section* findSection(std::string_view fileName) const;
  void indexSections();
  Line* lastLine();
  std::string toFile(std::string_view text) const;
  std::string fromFile(std::string_view bytes) const;

  platform::Profile& codePage_;
  bool utf8_ = false;  // the lines are UTF-8 (so are a UTF-16 file's, until written)
  bool utf16_ = false;
  bool holdsNul_ = false;
  std::string mark_;
  std::vector<Section> sections_;  // the first holds the lines before any section
  // The first section of each name, by its name in ASCII lower case.
  std::unordered_map<std::string, std::size_t> firstSection_;
};

}  // namespace quorvane::ini
