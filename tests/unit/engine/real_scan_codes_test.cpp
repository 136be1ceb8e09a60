// Key strokes with the keys' own scan codes, when the user asks for them.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "engine/scan_code_form.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

using engine::ScanCodeForm;
using Words = std::vector<std::string>;

TEST(ScanCodeForm, KeysWithThePrefixOnAPcKeyboard) {
  struct Case {
    int vk;
    const char* name;
    ScanCodeForm form;
  };
  const Case cases[] = {
      {0x41, "A", ScanCodeForm::Plain},
      {0x0D, "Enter (the pad's has no key code of its own)", ScanCodeForm::Plain},
      {0x21, "Page Up", ScanCodeForm::Extended},
      {0x22, "Page Down", ScanCodeForm::Extended},
      {0x23, "End", ScanCodeForm::Extended},
      {0x24, "Home", ScanCodeForm::Extended},
      {0x25, "Left", ScanCodeForm::Extended},
      {0x26, "Up", ScanCodeForm::Extended},
      {0x27, "Right", ScanCodeForm::Extended},
      {0x28, "Down", ScanCodeForm::Extended},
      {0x2D, "Insert", ScanCodeForm::Extended},
      {0x2E, "Delete", ScanCodeForm::Extended},
      {0x60, "pad 0 (Insert's twin)", ScanCodeForm::Plain},
      {0x64, "pad 4 (Left's twin)", ScanCodeForm::Plain},
      {0x6A, "pad multiply", ScanCodeForm::Plain},
      {0x6F, "pad divide", ScanCodeForm::Extended},
      {0xBF, "slash (divide's twin)", ScanCodeForm::Plain},
      {0x90, "Num Lock", ScanCodeForm::Plain},
      {0x13, "Pause", ScanCodeForm::None},
      {0x03, "Break", ScanCodeForm::Extended},
      {0x2C, "Print Screen", ScanCodeForm::Extended},
      {0x11, "Ctrl", ScanCodeForm::Plain},
      {0xA2, "left Ctrl", ScanCodeForm::Plain},
      {0xA3, "right Ctrl", ScanCodeForm::Extended},
      {0xA4, "left Alt", ScanCodeForm::Plain},
      {0xA5, "right Alt", ScanCodeForm::Extended},
      {0xA0, "left Shift", ScanCodeForm::Plain},
      {0xA1, "right Shift (its own make code)", ScanCodeForm::Plain},
      {0x5B, "left Windows", ScanCodeForm::Extended},
      {0x5C, "right Windows", ScanCodeForm::Extended},
      {0x5D, "Applications", ScanCodeForm::Extended},
      {0xA6, "browser back, first media key", ScanCodeForm::Extended},
      {0xB7, "launch app 2, last media key", ScanCodeForm::Extended},
      {0xB8, "past the media keys", ScanCodeForm::Plain},
      {0x70, "F1", ScanCodeForm::Plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::ScanCodeFormOf(static_cast<std::uint8_t>(c.vk)), c.form);
  }
}

// One stroke through the synthesis onto the simulated input.
struct StrokeCase {
  const char* name;
  bool realScanCodes;
  int vk;
  Words injected;
};

TEST(RealScanCodes, StrokesInBothModes) {
  const StrokeCase cases[] = {
      {"off: scan code 255 as always", false, 'A', {"key 65 down", "key 65 up"}},
      {"off: no extended flag for an arrow", false, 0x25, {"key 37 down", "key 37 up"}},
      {"on: the layout's scan code", true, 'A', {"key 65 down scan 30", "key 65 up scan 30"}},
      {"on: an arrow carries the extended flag",
       true,
       0x25,
       {"key 37 down scan 75 flags 1", "key 37 up scan 75 flags 3"}},
      {"on: right Ctrl is left Ctrl's code, extended",
       true,
       0xA3,
       {"key 163 down scan 29 flags 1", "key 163 up scan 29 flags 3"}},
      {"on: Num Lock without the flag", true, 0x90, {"key 144 down scan 69", "key 144 up scan 69"}},
      {"on: Pause has no single code and goes out as always", true, 0x13, {"key 19 down", "key 19 up"}},
      {"on: a key the layout has no code for goes out as always", true, 0x7C, {"key 124 down", "key 124 up"}},
  };
  for (const StrokeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.input.layout[0x13] = 0x45;  // what a layout may report for Pause: Num Lock's code
    r.synthesis.sendKeyStroke(static_cast<std::uint8_t>(c.vk), c.realScanCodes);
    EXPECT_EQ(r.injected(), c.injected);
    EXPECT_FALSE(r.input.keyState(c.vk) & 0x8000) << "the key is left up";
  }
}

TEST(RealScanCodes, OffAsksTheLayoutNothing) {
  EngineRig r;
  r.synthesis.sendKeyStroke('A');
  EXPECT_EQ(r.input.scanCodeQueries(), 0);
}

TEST(RealScanCodes, ALayoutSwitchedWhileRunningCountsAtTheNextStroke) {
  EngineRig r;
  r.synthesis.sendKeyStroke('A', true);
  r.input.layout['A'] = 0x10;  // A where a US keyboard has Q
  r.synthesis.sendKeyStroke('A', true);
  EXPECT_EQ(r.injected(),
            (Words{"key 65 down scan 30", "key 65 up scan 30", "key 65 down scan 16", "key 65 up scan 16"}));
}

// The whole path: a bound button's key goes out with its scan code, the
// click keeps the program's signature and does not come back mapped.
TEST(RealScanCodes, BoundButtonSendsTheRealKeyAndTheSignedClick) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    EngineRig r;
    r.config.realScanCodes = on;
    r.bind(1, 0x26, engine::ActionLeftClick);
    r.start();
    EXPECT_EQ(r.feedAll({{platform::WM_RBUTTONDOWN_}, {platform::WM_RBUTTONUP_}}), "SS");
    const Words keys = on ? Words{"key 38 down scan 72 flags 1", "key 38 up scan 72 flags 3"}
                          : Words{"key 38 down", "key 38 up"};
    Words expected = keys;
    expected.insert(expected.end(), {"left down", "left up"});
    EXPECT_EQ(r.injected(), expected);
    EXPECT_EQ(r.delivered(), (Words{"left down (own)", "left up (own)"}));
    EXPECT_FALSE(r.looped());
  }
}

}  // namespace
}  // namespace quorvane::testing
