#include "controls/spin_box_font.h"

#include <charconv>
#include <cmath>

namespace quorvane::controls {

std::string EncodeFont(const forms::Font& font) {
  char size[32];
  auto res = std::to_chars(size, size + sizeof size, font.size);
  const std::string sizeText(size, res.ec == std::errc{} ? static_cast<std::size_t>(res.ptr - size) : 0);
  return font.name + ";" + sizeText + ";" + (font.bold ? "1" : "0") + ";" + (font.italic ? "1" : "0");
}

std::optional<forms::Font> DecodeFont(std::string_view text) {
  // Split from the right: the three numbers have no ';', a face name might.
  std::string_view fields[3];
  for (int i = 2; i >= 0; --i) {
    const auto at = text.rfind(';');
    if (at == std::string_view::npos) return std::nullopt;
    fields[i] = text.substr(at + 1);
    text = text.substr(0, at);
  }
  forms::Font font;
  font.name = std::string(text);
  const auto res = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), font.size);
  if (res.ec != std::errc{} || res.ptr != fields[0].data() + fields[0].size()) return std::nullopt;
  if (!std::isfinite(font.size) || font.size <= 0 || font.size > 1000) return std::nullopt;
  auto flag = [](std::string_view f) -> std::optional<bool> {
    if (f == "0") return false;
    if (f == "1") return true;
    return std::nullopt;
  };
  const auto bold = flag(fields[1]);
  const auto italic = flag(fields[2]);
  if (!bold || !italic || font.name.empty()) return std::nullopt;
  font.bold = *bold;
  font.italic = *italic;
  return font;
}

}  // namespace quorvane::controls
