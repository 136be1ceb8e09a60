#include "ui_text/fonts.h"

#include <cmath>

#include "text/case_fold.h"
#include "ui_text/ui_text.h"

namespace quorvane::ui_text {

namespace {

// Tahoma was drawn for the screen and is on every Windows since 2000; the
// others are as old (Microsoft Sans Serif, Arial) or come with every Windows
// since Vista (Segoe UI). Verdana is Tahoma drawn wider.
constexpr FaceChoice EnglishFaces[] = {
    {"Tahoma", 1.0}, {"Microsoft Sans Serif", 1.0}, {"Arial", 1.0}, {"Segoe UI", 1.0}, {"Verdana", 0.9},
};

// SimSun first, the face the layout was drawn for. Microsoft YaHei and
// DengXian are taller at the same size than SimSun and SimHei.
constexpr FaceChoice ChineseFaces[] = {
    {"宋体", 1.0}, {"SimSun", 1.0}, {"新宋体", 1.0}, {"NSimSun", 1.0},  {"微软雅黑", 0.9}, {"Microsoft YaHei", 0.9},
    {"黑体", 1.0}, {"SimHei", 1.0}, {"等线", 0.9},   {"DengXian", 0.9},
};

struct RoleSize {
  double size;
  bool bold;
};

// At 8.25 pt Tahoma's lines are as tall as SimSun's at 9 pt, which the
// layout holds.
RoleSize SizeOf(Language language, FontRole role) {
  const bool english = language == Language::English;
  switch (role) {
    case FontRole::Title: return {english ? 8.25 : 9, true};
    case FontRole::Hint: return {9, false};
    case FontRole::Standard:
    case FontRole::Picker: break;
  }
  return {english ? 8.25 : 9, false};
}

double QuarterPoints(double points) { return std::round(points * 4) / 4; }

}  // namespace

std::span<const FaceChoice> Faces(Language language) {
  if (language == Language::English) return EnglishFaces;
  return ChineseFaces;
}

platform::FontScript ScriptOf(Language language) {
  return language == Language::English ? platform::FontScript::Latin : platform::FontScript::Chinese;
}

forms::Font RoleFont(Language language, FontRole role, std::string_view face) {
  double scale = 1;
  for (const FaceChoice& f : Faces(language))
    if (text::EqualAsciiNoCase(face, f.name)) {
      scale = f.scale;
      break;
    }
  const RoleSize size = SizeOf(language, role);
  return {std::string(face), QuarterPoints(size.size * scale), size.bold, false};
}

forms::Font StandardFont(Language language) {
  return RoleFont(language, FontRole::Standard, Faces(language).front().name);
}

forms::Font PickerFont(Language language) { return RoleFont(language, FontRole::Picker, Faces(language).front().name); }

}  // namespace quorvane::ui_text
