// The "Language" key: what each value of the file chooses, and that a
// choice comes back as it was saved.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/sim/sim_profile.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace quorvane::settings {
namespace {

using ui_text::Language;
using ui_text::LanguageValue;
using ui_text::ParseLanguage;

const std::string Path = "C:\\Games\\Quorvane\\Quorvane.ini";

TEST(LanguageSetting, EachValueOfTheFileChoosesALanguageOrNone) {
  const struct {
    const char* line;
    std::optional<Language> chosen;
    ReadOutcome outcome;
  } cases[] = {
      {"Language=zh-CN", Language::Chinese, ReadOutcome::Taken},
      {"Language=en", Language::English, ReadOutcome::Taken},
      {"Language=EN", Language::English, ReadOutcome::Taken},
      {"Language=ZH-cn", Language::Chinese, ReadOutcome::Taken},
      {"Language=  en  ", Language::English, ReadOutcome::Taken},  // the profile strips the blanks
      {"Language=", std::nullopt, ReadOutcome::Missing},
      {"", std::nullopt, ReadOutcome::Missing},
      {"Language=fr", std::nullopt, ReadOutcome::Malformed},
      {"Language=zh", std::nullopt, ReadOutcome::Malformed},
      {"Language=zh-TW", std::nullopt, ReadOutcome::Malformed},
      {"Language=english", std::nullopt, ReadOutcome::Malformed},
      {"Language=en-US", std::nullopt, ReadOutcome::Malformed},
      {"Language=1", std::nullopt, ReadOutcome::Malformed},
      {"Language=英文", std::nullopt, ReadOutcome::Malformed},
      {"Language=\xff\xfe", std::nullopt, ReadOutcome::Malformed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    sim::SimProfile profile;
    profile.setFile(Path, std::string("[Quorvane]\r\ncb0=2\r\n") + c.line + "\r\n");
    const LoadResult r = Load(profile, Path);
    EXPECT_EQ(r.settings.language, c.chosen);
    EXPECT_EQ(r.settings.rows.rows[0].action, 2) << "the other keys are read as usual";
    EXPECT_EQ(r.report["Language"], c.outcome);
  }
}

TEST(LanguageSetting, AChoiceIsSavedAsTheFileNamesItAndComesBack) {
  const struct {
    std::optional<Language> language;
    const char* saved;
  } cases[] = {{Language::Chinese, "zh-CN"}, {Language::English, "en"}, {std::nullopt, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    sim::SimProfile profile;
    Settings s;
    s.language = c.language;
    Save(profile, Path, s);
    EXPECT_EQ(ini::ReadIniValue(profile, Path, "Quorvane", "Language"), c.saved);
    EXPECT_EQ(Load(profile, Path).settings, s);
  }
}

}  // namespace
}  // namespace quorvane::settings
