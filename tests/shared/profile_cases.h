#pragma once
// What the settings rely on from the profile (INI) file functions, as one
// table of cases. The unit tests run it against the simulated profile; a
// Windows test program runs the same table against the system's own
// functions, so both stand for the same behaviour.
#include <string>
#include <vector>

#include "platform/profile.h"
#include "settings/ini_file.h"

namespace quorvane::profile_cases {

struct Op {
  enum Kind { Write, Read, DeleteSection, Sections } kind;
  std::string section;
  std::string key;
  std::string
      value;  // Write: the value written; Read: the value expected; Sections: the names expected, "|" after each
};

struct Case {
  std::string name;
  bool fileExists = false;
  std::string fileBytes;  // the file's content before the first step
  std::vector<Op> ops;
};

inline Op W(std::string section, std::string key, std::string value) {
  return {Op::Write, std::move(section), std::move(key), std::move(value)};
}
inline Op R(std::string section, std::string key, std::string expected) {
  return {Op::Read, std::move(section), std::move(key), std::move(expected)};
}
inline Op D(std::string section) { return {Op::DeleteSection, std::move(section), {}, {}}; }
inline Op S(std::string expected) { return {Op::Sections, {}, {}, std::move(expected)}; }
inline Case NoFile(std::string name, std::vector<Op> ops) { return {std::move(name), false, {}, std::move(ops)}; }
inline Case File(std::string name, std::string bytes, std::vector<Op> ops) {
  return {std::move(name), true, std::move(bytes), std::move(ops)};
}
inline std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Initial files are ASCII so that they mean the same in any code page.
inline std::vector<Case> Cases() {
  const std::string Q = "Quorvane";
  const std::string M = "Main";
  return {
      NoFile("a missing file reads as empty", {R(Q, "svWaitTime", "")}),
      File("a missing section reads as empty", "[Main]\r\nsvWaitTime=250\r\n", {R(Q, "svWaitTime", "")}),
      File("a missing key reads as empty", "[Quorvane]\r\nIsWaitTime=1\r\n",
           {R(Q, "svWaitTime", ""), R(Q, "IsWaitTime", "1")}),
      File("an empty value reads as empty", "[Quorvane]\r\nWindows=\r\n", {R(Q, "Windows", "")}),
      File("values come back verbatim",
           "[Quorvane]\r\nWindows=war3.exe|dota 2.exe||\r\nTxtHotKey0=-1\r\ncb0=1.4\r\nsvWaitTime=0x1F\r\n",
           {R(Q, "Windows", "war3.exe|dota 2.exe||"), R(Q, "TxtHotKey0", "-1"), R(Q, "cb0", "1.4"),
            R(Q, "svWaitTime", "0x1F")}),
      NoFile("the first write creates the file and its section",
             {W(Q, "cb0", "3"), R(Q, "cb0", "3"), W(M, "Stamp", "2026-12-13 09:05"), R(M, "Stamp", "2026-12-13 09:05"),
              R(Q, "cb0", "3")}),
      File("a write replaces an existing value", "[Quorvane]\r\nA=1\r\nB=2\r\n[Main]\r\nA=9\r\n",
           {W(Q, "A", "3"), R(Q, "A", "3"), R(Q, "B", "2"), R(M, "A", "9"), W(Q, "B", ""), R(Q, "B", ""),
            R(Q, "A", "3")}),
      File("a new key joins its own section", "[Quorvane]\r\nA=1\r\n\r\n[Main]\r\nS=x\r\n",
           {W(Q, "B", "2"), R(Q, "B", "2"), R(M, "B", ""), R(M, "S", "x"), R(Q, "A", "1")}),
      NoFile("254 bytes come back whole",
             {W(Q, "Windows", std::string(254, 'x')), R(Q, "Windows", std::string(254, 'x'))}),
      NoFile("a longer value comes back cut to 254 bytes",
             {W(Q, "Windows", std::string(255, 'y')), R(Q, "Windows", std::string(254, 'y')),
              W(Q, "Windows", std::string(1000, 'z')), R(Q, "Windows", std::string(254, 'z'))}),
      // Past the program's bound on a profile text a write is refused before
      // the call, on every system alike.
      NoFile("a value longer than a profile value can be is refused and the old one kept",
             {W(Q, "Windows", "kept.exe|"), W(Q, "Windows", std::string(platform::MaxProfileTextBytes + 1, 'x')),
              R(Q, "Windows", "kept.exe|"), W(Q, "Windows", std::string(65536, 'y')), R(Q, "Windows", "kept.exe|"),
              W(Q, "Windows", std::string(70012, 'z')), R(Q, "Windows", "kept.exe|"),
              W(Q, "Windows", std::string(platform::MaxProfileTextBytes, 'w')), R(Q, "Windows", std::string(254, 'w')),
              R(Q, "cb0", "")}),
      // The buffer counts UTF-16 units: 254 characters, not the 127 that 254
      // bytes of a double-byte code page would hold.
      NoFile("254 Chinese characters come back whole, and no more",
             {W(Q, "Caption", Repeat("魔", 254)), R(Q, "Caption", Repeat("魔", 254)),
              W(Q, "Caption", Repeat("兽", 300)), R(Q, "Caption", Repeat("兽", 254))}),
      NoFile("Chinese text survives the code page",
             {W(Q, "Windows", "魔兽争霸.exe|英雄联盟.exe|"), R(Q, "Windows", "魔兽争霸.exe|英雄联盟.exe|"),
              W(Q, "Caption", "扩展键1"), R(Q, "Caption", "扩展键1")}),
      File("section and key names ignore case", "[quorvane]\r\nSVWAITTIME=250\r\n",
           {R(Q, "svWaitTime", "250"), W("QUORVANE", "svwaittime", "300"), R(Q, "svWaitTime", "300")}),
      File("of a duplicated key the first counts", "[Quorvane]\r\ncb0=1\r\ncb0=2\r\n",
           {R(Q, "cb0", "1"), W(Q, "cb0", "3"), R(Q, "cb0", "3")}),
      File("of a repeated section the first counts", "[Quorvane]\r\ncb0=1\r\n[Main]\r\nX=1\r\n[Quorvane]\r\ncb0=2\r\n",
           {R(Q, "cb0", "1"), R(M, "X", "1")}),
      File("lines may end in LF alone", "[Quorvane]\ncb0=1\ncb1=2\n",
           {R(Q, "cb0", "1"), R(Q, "cb1", "2"), W(Q, "cb2", "3"), R(Q, "cb2", "3"), R(Q, "cb1", "2")}),
      File("blanks around names and values are not part of them", "[Quorvane]\r\n  cb0 =  2  \r\n", {R(Q, "cb0", "2")}),
      File("a file without a final line end", "[Quorvane]\r\ncb0=1",
           {W(Q, "cb1", "2"), R(Q, "cb0", "1"), R(Q, "cb1", "2")}),
      // Files edited by hand or damaged: what a read then finds.
      File("lines may end in CR alone", "[Quorvane]\rcb0=1\rcb1=2\r", {R(Q, "cb1", "2")}),
      File("line ends may be mixed", "[Quorvane]\r\ncb0=1\ncb1=2\rcb2=3", {R(Q, "cb2", "3"), R(Q, "cb1", "2")}),
      File("enclosing quotes are removed", "[Quorvane]\r\nW=\"war3.exe|\"\r\nS='x'\r\nL=\"war3.exe|\r\n",
           {R(Q, "W", "war3.exe|"), R(Q, "S", "x"), R(Q, "L", "\"war3.exe|")}),
      File("a header without its bracket opens no section", "[Quorvane\r\ncb0=1\r\n", {R(Q, "cb0", "")}),
      File("keys before any section belong to none", "cb0=1\r\n[Quorvane]\r\n", {R(Q, "cb0", "")}),
      File("a key only in a repeated section is not found", "[Quorvane]\r\ncb0=1\r\n[Quorvane]\r\ncb1=2\r\n",
           {R(Q, "cb1", ""), R(Q, "cb0", "1")}),
      File("the value is all after the first equals sign", "[Quorvane]\r\ncb0==1=2\r\n", {R(Q, "cb0", "=1=2")}),
      File("a line without an equals sign has no value", "[Quorvane]\r\nWindows\r\n", {R(Q, "Windows", "")}),
      File("tabs are blanks too", "[Quorvane]\r\n\tcb0\t=\t2\t\r\n", {R(Q, "cb0", "2")}),
      File("a UTF-8 mark before the first line is skipped", "\xEF\xBB\xBF[Quorvane]\r\ncb0=1\r\n", {R(Q, "cb0", "1")}),
      File("a NUL ends a value",
           std::string("[Quorvane]\r\ncb0=1\0\0"
                       "2\r\ncb1=3\r\n",
                       29),
           {R(Q, "cb0", "1"), R(Q, "cb1", "3")}),
      File("a NUL before the header hides the section", std::string("\0[Quorvane]\r\ncb0=1\r\n", 20),
           {R(Q, "cb0", "")}),
      // Whole sections: the names in the file's order, and one deleted with its keys.
      NoFile("no file has no sections", {S("")}),
      File("sections are listed in the file's order, an empty one too",
           "[Quorvane]\r\nA=1\r\n[Game:left.exe]\r\n[Main]\r\nS=x\r\n", {S("Quorvane|Game:left.exe|Main|")}),
      File("a deleted section takes its keys and only them",
           "[Quorvane]\r\nA=1\r\n[Game:a.exe]\r\ncb0=1\r\ncb1=2\r\n[Main]\r\nS=x\r\n",
           {D("Game:a.exe"), R("Game:a.exe", "cb0", ""), R("Game:a.exe", "cb1", ""), R(M, "S", "x"), R(Q, "A", "1"),
            S("Quorvane|Main|"), W("Game:a.exe", "cb0", "3"), R("Game:a.exe", "cb0", "3"), R("Game:a.exe", "cb1", "")}),
      File("a section is deleted whatever the letter case", "[Quorvane]\r\nA=1\r\n[Game:a.exe]\r\ncb0=1\r\n",
           {D("GAME:A.EXE"), R("Game:a.exe", "cb0", ""), S("Quorvane|")}),
      File("deleting a missing section changes nothing", "[Quorvane]\r\nA=1\r\n",
           {D("Game:b.exe"), R(Q, "A", "1"), S("Quorvane|")}),
  };
}

// Runs one case: `place(c)` makes the file as the case starts (or removes
// it), then every step goes through the program's own ReadIniValue and
// WriteIniValue. Returns one line per read that did not give what it should.
template <typename PlaceFile>
std::vector<std::string> Run(const Case& c, platform::Profile& profile, const std::string& path, PlaceFile&& place) {
  std::vector<std::string> failures;
  place(c);
  for (std::size_t i = 0; i < c.ops.size(); ++i) {
    const Op& op = c.ops[i];
    if (op.kind == Op::Write) {
      ini::WriteIniValue(profile, path, op.section, op.key, op.value);
      continue;
    }
    if (op.kind == Op::DeleteSection) {
      profile.deleteSection(path, op.section);
      continue;
    }
    std::string got;
    if (op.kind == Op::Sections) {
      for (const std::string& name : profile.sectionNames(path)) got += name + "|";
    } else {
      got = ini::ReadIniValue(profile, path, op.section, op.key);
    }
    if (got != op.value)
      failures.push_back("step " + std::to_string(i + 1) + " [" + op.section + "] " + op.key + ": expected \"" +
                         op.value + "\", got \"" + got + "\"");
  }
  return failures;
}

}  // namespace quorvane::profile_cases
