// The ledger of keys held: who holds each key, a key held twice counted
// and sent once, the order keys go up in, and no room left.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/key_ledger.h"

namespace quorvane::engine {
namespace {

// What the system sees, as "+A" down and "-A" up (a real scan code as "*").
struct Sent {
  std::vector<std::string> strokes;
  void down(std::uint8_t vk, bool real) { strokes.push_back("+" + Name(vk, real)); }
  void up(std::uint8_t vk, bool real) { strokes.push_back("-" + Name(vk, real)); }
  static std::string Name(std::uint8_t vk, bool real) {
    return std::string(1, static_cast<char>(vk)) + (real ? "*" : "");
  }
};

class Ledger : public ::testing::Test {
 protected:
  void press(char vk, KeyLedger::Holder holder, bool real = false) {
    const KeyLedger::Press p = ledger.press(static_cast<std::uint8_t>(vk), holder, real);
    if (p.goesDown) sent.down(static_cast<std::uint8_t>(vk), p.realScanCode);
  }
  void release(KeyLedger::Holder holder) {
    ledger.release(holder, [this](std::uint8_t vk, bool real) { sent.up(vk, real); });
  }
  void releaseAll() {
    ledger.releaseAll([this](std::uint8_t vk, bool real) { sent.up(vk, real); });
  }
  KeyLedger ledger;
  Sent sent;
};

TEST_F(Ledger, AHolderLetsGoOfItsKeysTheLastPressedFirst) {
  press('C', 1);  // a modifier
  press('S', 1);  // another
  press('Q', 1);  // the key
  press('W', 2);
  release(1);
  EXPECT_EQ(sent.strokes, (std::vector<std::string>{"+C", "+S", "+Q", "+W", "-Q", "-S", "-C"}));
  EXPECT_EQ(ledger.keys(), std::vector<std::uint8_t>{'W'});
  EXPECT_FALSE(ledger.holdsAnyFor(1));
  EXPECT_TRUE(ledger.holdsAnyFor(2));
}

TEST_F(Ledger, AKeyTwoHoldersPressedIsCountedAndGoesUpWithTheLast) {
  const struct {
    const char* name;
    std::vector<KeyLedger::Holder> order;  // who lets go, in turn
  } cases[] = {{"first holder first", {1, 2}}, {"second holder first", {2, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ledger = {};
    sent = {};
    press('C', 1);
    press('C', 2, true);  // its form stays the one it went down in
    EXPECT_EQ(ledger.holders('C'), 2);
    release(c.order[0]);
    EXPECT_EQ(sent.strokes, std::vector<std::string>{"+C"}) << "still held by the other";
    EXPECT_TRUE(ledger.holds('C'));
    release(c.order[1]);
    EXPECT_EQ(sent.strokes, (std::vector<std::string>{"+C", "-C"}));
    EXPECT_TRUE(ledger.empty());
  }
}

TEST_F(Ledger, ReleasingEverythingGoesLastFirstAndSendsEachKeyOnce) {
  press('C', 1);
  press('A', 1);
  press('C', 2);
  press('B', 2, true);
  releaseAll();
  EXPECT_EQ(sent.strokes, (std::vector<std::string>{"+C", "+A", "+B*", "-B*", "-A", "-C"}));
  EXPECT_TRUE(ledger.empty());
  release(1);  // nothing left: nothing sent
  EXPECT_EQ(sent.strokes.size(), 6u);
}

TEST_F(Ledger, AFullLedgerRefusesAPressAndSendsNothingForIt) {
  for (std::size_t i = 0; i < KeyLedger::Room; ++i) press('K', 1);
  EXPECT_FALSE(ledger.press('Z', 2, false).written);
  EXPECT_FALSE(ledger.holds('Z'));
  release(1);
  EXPECT_EQ(sent.strokes, (std::vector<std::string>{"+K", "-K"}));
}

}  // namespace
}  // namespace quorvane::engine
