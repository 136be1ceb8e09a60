#pragma once
#include <cstdint>
#include <string>

#include "platform/profile.h"

namespace quorvane::ini {

// Largest buffer a whole-value read grows to, in UTF-16 units.
inline constexpr std::uint32_t WholeValueLimit = 64 * 1024;

// ReadIniValue without the 254-unit cut: the buffer grows until the value
// fits. Used for the target list, which a plain read would cut mid-name and
// so lose every target past the cut.
std::string ReadWholeIniValue(platform::Profile& profile, const std::string& file, const std::string& section,
                              const std::string& key);

}  // namespace quorvane::ini
