// Fonts by what the system has, fitted to the captions they show: the face
// each language takes, the sizes of the window's parts, and the shrinking
// of a face too wide for the layout.
#include <gtest/gtest.h>

#include <map>

#include "main_window_fixture.h"
#include "platform/forms/static_controls.h"
#include "shell/caption_fit.h"
#include "shell/font_choice.h"
#include "targets/target_picker.h"
#include "text/utf8.h"
#include "ui_text/fonts.h"

namespace quorvane::testing {
namespace {

using platform::FontScript;
using ui_text::FontRole;
using ui_text::Language;
using Strings = std::vector<std::string>;

TEST(FontChoice, TheFirstFaceTheSystemHasElseOneThatHoldsTheScript) {
  struct Case {
    const char* name;
    Language language;
    Strings families;  // of the language's script
    const char* chosen;
  };
  const Case cases[] = {
      {"English, every Windows", Language::English, {"Arial", "Segoe UI", "Tahoma"}, "Tahoma"},
      {"English without Tahoma", Language::English, {"arial", "Segoe UI"}, "Arial"},
      {"English, none of the list: the mapper's stand-in", Language::English, {"DejaVu Sans"}, "Tahoma"},
      {"English, nothing known", Language::English, {}, "Tahoma"},
      {"Chinese system", Language::Chinese, {"宋体", "微软雅黑"}, "宋体"},
      {"English system", Language::Chinese, {"Microsoft YaHei", "SimSun"}, "SimSun"},
      {"no SimSun", Language::Chinese, {"Microsoft YaHei", "SimHei"}, "Microsoft YaHei"},
      {"none of the list: a face that holds Chinese",
       Language::Chinese,
       {"WenQuanYi Micro Hei", "WenQuanYi Micro Hei Mono"},
       "WenQuanYi Micro Hei"},
      {"Chinese, nothing known", Language::Chinese, {}, "宋体"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimFormHost host;
    host.families[ui_text::ScriptOf(c.language)] = c.families;
    // A face without the script's characters never counts.
    host.families[c.language == Language::English ? FontScript::Chinese : FontScript::Latin] = {"SimSun", "Tahoma"};
    EXPECT_EQ(shell::ChooseFace(host, c.language), c.chosen);
  }
}

TEST(FontChoice, EachPartOfTheWindowsHasItsSizeInEachFace) {
  struct Case {
    Language language;
    FontRole role;
    const char* face;
    forms::Font font;
  };
  const Case cases[] = {
      {Language::English, FontRole::Standard, "Tahoma", {"Tahoma", 8.25, false, false}},
      {Language::English, FontRole::Title, "Tahoma", {"Tahoma", 8.25, true, false}},
      {Language::English, FontRole::Hint, "Arial", {"Arial", 9, false, false}},
      {Language::English, FontRole::Picker, "Verdana", {"Verdana", 7.5, false, false}},  // drawn wider
      {Language::English, FontRole::Standard, "DejaVu Sans", {"DejaVu Sans", 8.25, false, false}},
      {Language::Chinese, FontRole::Standard, "宋体", {"宋体", 9, false, false}},
      {Language::Chinese, FontRole::Title, "SimSun", {"SimSun", 9, true, false}},
      {Language::Chinese, FontRole::Picker, "Microsoft YaHei", {"Microsoft YaHei", 8, false, false}},  // taller
      {Language::Chinese, FontRole::Hint, "WenQuanYi Micro Hei", {"WenQuanYi Micro Hei", 9, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(static_cast<int>(c.role)));
    EXPECT_EQ(ui_text::RoleFont(c.language, c.role, c.face), c.font);
  }
}

TEST(CaptionFit, TheLargestQuarterPointSizeAtWhichEveryCaptionFits) {
  struct Case {
    const char* name;
    double size;
    int room;  // pixels; a caption is ten pixels wide per point
    bool measurable;
    double fitted;
    std::size_t measurements;
  };
  const Case cases[] = {
      {"fits as it is", 9, 100, true, 9, 1},
      {"fits exactly", 10, 100, true, 10, 1},
      {"a quarter point smaller", 10, 98, true, 9.75, 2},
      {"a point smaller", 12, 110, true, 11, 5},
      {"never: the smallest", 8, 10, true, 7, 5},
      {"cannot be measured", 12, 10, false, 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimFormHost host;
    forms::Label label{"label"};
    if (c.measurable)
      host.captionSpare = [&c](const platform::Caption&, const forms::Font& f) {
        return c.room - static_cast<int>(f.size * 10);
      };
    const platform::Caption captions[] = {{&label, "x"}};
    const forms::Font fitted = shell::FitToCaptions(host, captions, {"Face", c.size, true, false}, 7);
    EXPECT_EQ(fitted, (forms::Font{"Face", c.fitted, true, false}));
    EXPECT_EQ(host.measuredFonts.size(), c.measurements);
  }
}

TEST(CaptionFit, TheCaptionsOfAFormAreItsTextsAndListItems) {
  forms::Form form{"form"};
  forms::Label label{"label"};
  forms::Label skipped{"skipped"};
  forms::Button button{"button"};
  forms::ComboBox list{"list"};
  forms::ListBox names{"names"};
  label.setText("Label:");
  skipped.setText("Title");
  button.setText("&Start");
  list.setItems({"One", "Two"});
  names.setItems({"war3.exe"});
  for (forms::Control* c : std::initializer_list<forms::Control*>{&label, &skipped, &button, &list, &names})
    form.addControl(*c);
  const forms::Control* skip[] = {&skipped};
  Strings texts;
  for (const platform::Caption& c : shell::CaptionsOf(form, skip)) texts.push_back(c.control->name() + " " + c.text);
  EXPECT_EQ(texts, (Strings{"label Label:", "button &Start", "list One", "list Two"}));
}

// A window on a system whose faces are measured as a given number of pixels
// per point and character: one wider than the layout was drawn for makes
// the window shrink that face until its captions fit.
class FontsOnASystem : public MainWindowTest {
 protected:
  void Give(FontScript script, Strings families) { s.forms.families[script] = std::move(families); }
  void Measure(std::map<std::string, double> pixelsPerPoint) {
    perPoint = std::move(pixelsPerPoint);
    s.forms.captionSpare = [this](const platform::Caption& c, const forms::Font& f) { return Spare(c, f); };
  }
  int Spare(const platform::Caption& c, const forms::Font& f) const {
    const auto it = perPoint.find(f.name);
    const double each = it == perPoint.end() ? 0.5 : it->second;
    const auto width = static_cast<int>(static_cast<double>(text::CountChars(c.text)) * f.size * each);
    return c.control->place().width / 15 - width;
  }
  // Every standard caption of the main window in its control's font now,
  // or that font `larger` by some points.
  int LeastSpareShown(double larger = 0) const {
    int least = 1000;
    const forms::Control* own[] = {&ui->titleLabel, &ui->hintLabel};
    for (const platform::Caption& c : shell::CaptionsOf(*mainWindow, own)) {
      forms::Font f = c.control->font();
      f.size += larger;
      least = std::min(least, Spare(c, f));
    }
    return least;
  }
  std::map<std::string, double> perPoint;
};

TEST_F(FontsOnASystem, AFaceTooWideForTheLayoutIsMadeSmallerUntilEveryCaptionFits) {
  Give(FontScript::Latin, {"Wide Sans"});
  Measure({{"Tahoma", 0.7}});  // the stand-in the mapper gives for Tahoma
  s.shell.interfaceLanguage = 0x0409;
  ASSERT_TRUE(mainWindow->Start());
  EXPECT_EQ(mainWindow->language(), Language::English);
  const double standard = mainWindow->font().size;
  EXPECT_LT(standard, 8.25);
  EXPECT_GE(standard, shell::SmallestFontSize);
  EXPECT_GE(LeastSpareShown(), 0) << "no caption is cut";
  EXPECT_LT(LeastSpareShown(0.25), 0) << "a quarter point more would cut one: no smaller than needed";
  EXPECT_EQ(ui->allWindowsBox.font().size, standard);
  EXPECT_EQ(ui->rowLabels[4]->font().size, standard);
  EXPECT_EQ(ui->updateLink.font().size, standard);

  // Every face fits on a system whose faces are narrow.
  Measure({});
  mainWindow->setLanguage(Language::Chinese);
  mainWindow->setLanguage(Language::English);
  EXPECT_EQ(mainWindow->font(), (forms::Font{"Tahoma", 8.25, false, false}));
  EXPECT_EQ(ui->titleLabel.font(), (forms::Font{"Tahoma", 8.25, true, false}));
}

TEST_F(FontsOnASystem, TheTitleBandAndThePickerAreFittedOnTheirOwn) {
  s.shell.interfaceLanguage = 0x0409;
  Measure({{"Tahoma", 0.7}});
  ASSERT_TRUE(mainWindow->Start());
  const platform::Caption hint{&ui->hintLabel, ui->hintLabel.text()};
  EXPECT_LT(ui->hintLabel.font().size, 9);
  EXPECT_GE(Spare(hint, ui->hintLabel.font()), 0);
  targets::TargetPicker& picker = mainWindow->picker();
  for (const platform::Caption& c : shell::CaptionsOf(picker)) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.control->font(), picker.font());
    EXPECT_GE(Spare(c, picker.font()), 0);
  }
}

TEST_F(FontsOnASystem, ChineseTakesAFaceThatHoldsItEverywhereOnAnySystem) {
  struct Case {
    const char* name;
    Strings chinese;
    const char* face;
  };
  const Case cases[] = {
      {"an English Windows", {"Microsoft YaHei", "SimSun"}, "SimSun"},
      {"a system with none of the Chinese faces of Windows", {"WenQuanYi Micro Hei"}, "WenQuanYi Micro Hei"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimSystem desk;
    desk.forms.families[FontScript::Chinese] = c.chinese;
    desk.forms.families[FontScript::Latin] = {"Tahoma", "Arial"};
    desk.shell.interfaceLanguage = 0x0409;
    shell::MainWindow window(desk.system);
    ASSERT_TRUE(window.Start());
    window.setLanguage(Language::Chinese);
    targets::TargetPicker& picker = window.picker();
    for (const forms::Form* form : {static_cast<const forms::Form*>(&window), static_cast<const forms::Form*>(&picker)})
      for (const forms::Control* control : form->controls()) {
        SCOPED_TRACE(control->name());
        const forms::ControlKind kind = control->kind();
        if (kind == forms::ControlKind::Label || kind == forms::ControlKind::Button ||
            kind == forms::ControlKind::Frame || kind == forms::ControlKind::CheckBox)
          EXPECT_EQ(control->font().name, c.face);
      }
    window.setLanguage(Language::English);
    EXPECT_EQ(window.font().name, "Tahoma");
    EXPECT_EQ(picker.font().name, "Tahoma");
  }
}

}  // namespace
}  // namespace quorvane::testing
