// The settings file held in memory: it must read and edit a file exactly as
// the profile functions do, so the shared table of profile cases runs
// against it too, and its edits must leave the same bytes as the simulated
// profile's (which keeps every byte no edit touches).
#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../../shared/profile_cases.h"
#include "platform/sim/sim_profile.h"
#include "text/utf8.h"

namespace quorvane::ini {
namespace {

const std::string Path = "C:\\Games\\Quorvane\\Quorvane.ini";

// The profile calls answered from a document, as the store uses it: the
// case's file read once, every step done in memory.
class DocumentProfile : public sim::SimProfile {
 public:
  platform::ProfileRead getString(const std::string&, const std::string& section, const std::string& key,
                                  std::uint32_t bufferSize) override {
    const std::string value = doc ? doc->value(section, key) : std::string();
    std::string buffer(text::FirstUtf16Units(value, bufferSize - 1));
    const std::size_t copied = text::Utf16Length(buffer);
    buffer.append(bufferSize - copied, '\0');
    return {buffer, static_cast<std::uint32_t>(copied)};
  }
  bool writeString(const std::string&, const std::string& section, const std::string& key,
                   const std::string& value) override {
    if (!doc) doc.emplace(static_cast<platform::Profile&>(*this));
    return doc->setValue(section, key, value);
  }
  bool deleteSection(const std::string&, const std::string& section) override {
    if (doc) doc->deleteSection(section);
    return true;
  }
  std::vector<std::string> sectionNames(const std::string&) override {
    return doc ? doc->sectionNames() : std::vector<std::string>{};
  }
  std::optional<Document> doc;
};

TEST(ProfileCases, SharedTableHoldsForTheDocument) {
  for (const auto& c : profile_cases::Cases()) {
    SCOPED_TRACE(c.name);
    DocumentProfile profile;
    const auto failures = profile_cases::Run(c, profile, Path, [&](const auto& k) {
      if (k.fileExists) profile.doc.emplace(static_cast<platform::Profile&>(profile), k.fileBytes);
    });
    for (const auto& f : failures) ADD_FAILURE() << f;
  }
}

struct Edit {
  const char* section;
  const char* key;
  const char* value;  // nullptr: the section is deleted
};

struct EditCase {
  const char* name;
  std::optional<std::string> before;
  std::vector<Edit> edits;
};

TEST(IniDocument, EditsLeaveTheBytesTheProfileFunctionsLeave) {
  const EditCase cases[] = {
      {"new file", std::nullopt, {{"Quorvane", "cb0", "1"}, {"Main", "Launch", "x"}, {"Quorvane", "cb1", "2"}}},
      {"value replaced, spacing, notes and neighbours kept",
       "; note\r\n[Quorvane]\r\nA = 1\r\nB=2\r\n[MyNotes]\r\nfree text\r\n",
       {{"Quorvane", "a", "77"}, {"Quorvane", "C", "3"}}},
      {"new key before the section's blank lines",
       "[Quorvane]\r\nA=1\r\n\r\n\r\n[Main]\r\nS=x\r\n",
       {{"Quorvane", "B", "2"}, {"Main", "T", "y"}, {"Quorvane", "A", ""}}},
      {"new key in an empty section", "[Quorvane]\r\n[Main]\r\n", {{"Quorvane", "B", "2"}, {"Main", "C", "3"}}},
      {"new section after a last line without its end", "[Main]\r\nS=x", {{"Quorvane", "cb0", "1"}}},
      {"key in a last line without its end", "[Quorvane]\r\nA=1", {{"Quorvane", "B", "2"}, {"Quorvane", "A", "5"}}},
      {"key without a value gets one", "[Quorvane]\r\nWindows\r\n", {{"Quorvane", "Windows", "a|"}}},
      {"LF and CR alone", "[Quorvane]\nA=1\n[Main]\rS=1\r", {{"Quorvane", "B", "2"}, {"Main", "T", "3"}}},
      {"the first of a duplicated key and section",
       "[Quorvane]\r\nA=1\r\nA=2\r\n[Quorvane]\r\nA=9\r\n",
       {{"Quorvane", "A", "3"}, {"Quorvane", "Z", "4"}}},
      {"a deleted section, then its name again",
       "[Quorvane]\r\nA=1\r\n[Game:a.exe]\r\ncb0=1\r\n[Main]\r\nS=x\r\n",
       {{"Game:a.exe", "", nullptr}, {"Game:a.exe", "cb1", "2"}, {"Quorvane", "B", "2"}}},
      {"a repeated section counts once its first is deleted",
       "[Game:a.exe]\r\ncb0=1\r\n[Quorvane]\r\nA=1\r\n[Game:a.exe]\r\ncb0=2\r\n",
       {{"Game:a.exe", "", nullptr}, {"Game:a.exe", "cb0", "7"}}},
      {"a UTF-8 mark stays", "\xEF\xBB\xBF[Quorvane]\r\nA=1\r\n", {{"Quorvane", "A", "2"}, {"Main", "S", "x"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimProfile direct;
    if (c.before) direct.setFile(Path, *c.before);
    Document doc = c.before ? Document(direct, *c.before) : Document(direct);
    for (const Edit& e : c.edits) {
      if (!e.value) {
        direct.deleteSection(Path, e.section);
        doc.deleteSection(e.section);
        continue;
      }
      ASSERT_TRUE(direct.writeString(Path, e.section, e.key, e.value));
      ASSERT_TRUE(doc.setValue(e.section, e.key, e.value));
    }
    EXPECT_EQ(doc.bytes(), direct.file(Path).value_or(""));
  }
}

TEST(IniDocument, NamesAndValuesGoThroughTheFilesCodePage) {
  sim::SimProfile western;
  western.codePage = sim::SimProfile::CodePage::Western;
  Document doc(western, "[Quorvane]\r\nCaption=caf\xE9\r\n");
  EXPECT_EQ(doc.value("Quorvane", "Caption"), "café");
  ASSERT_TRUE(doc.setValue("Quorvane", "Windows", "魔兽.exe|"));
  EXPECT_EQ(doc.bytes(), "[Quorvane]\r\nCaption=caf\xE9\r\nWindows=??.exe|\r\n");
  // A file an editor marked as UTF-8 is UTF-8 throughout.
  Document marked(western, "\xEF\xBB\xBF[Quorvane]\r\nCaption=café\r\n");
  EXPECT_EQ(marked.value("Quorvane", "Caption"), "café");
  ASSERT_TRUE(marked.setValue("Quorvane", "Windows", "魔兽.exe|"));
  EXPECT_EQ(marked.value("Quorvane", "Windows"), "魔兽.exe|");
}

}  // namespace
}  // namespace quorvane::ini
