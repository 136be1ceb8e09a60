#include "settings/settings.h"

namespace quorvane::settings {

Settings FirstStartSettings() {
  Settings first;
  // Scan code 255 is ignored by games that read scan codes: a first-time
  // player would take the program for broken.
  first.rows.realScanCodes = true;
  return first;
}

}  // namespace quorvane::settings
