// The target list as a model: lookup, changes and who hears of them, its
// "Windows" value, and the list box that shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/list_controls.h"
#include "targets/target_list.h"

namespace quorvane::targets {
namespace {

using Strings = std::vector<std::string>;

TEST(TargetList, FindsNamesWithoutRegardToLetterCase) {
  const TargetList list(Strings{"War3.exe", "魔兽争霸.exe", "ÉPÉE.EXE", "ＧＡＭＥ.exe", "war3.exe"});
  const struct {
    const char* name;
    int found;
  } cases[] = {
      {"war3.exe", 0},     {"WAR3.EXE", 0}, {"魔兽争霸.EXE", 1}, {"épée.exe", 2},
      {"ｇａｍｅ.EXE", 3}, {"war3", -1},    {"war3.exe ", -1},   {"", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(list.find(c.name), c.found) << "the first of duplicates";
    EXPECT_EQ(list.contains(c.name), c.found >= 0);
  }
}

TEST(TargetList, EveryChangeIsHeardOnceByEveryListener) {
  TargetList list;
  std::vector<std::string> heard;
  const auto record = [&heard](const char* who) {
    return [&heard, who](const TargetList& l, const TargetList::Change& c) {
      heard.push_back(std::string(who) + ":" + std::to_string(c.kind) + ":" + std::to_string(c.index) + ":" +
                      std::to_string(l.count()));
    };
  };
  const int gate = list.subscribe(record("gate"));
  list.subscribe(record("box"));
  list.add("a.exe");
  list.add("b.exe");
  EXPECT_TRUE(list.removeAt(0));
  EXPECT_FALSE(list.removeAt(1)) << "past the end";
  EXPECT_FALSE(list.removeAt(-1));
  list.unsubscribe(gate);
  list.assign({"x.exe", "y.exe", "z.exe"});
  const Strings expected = {"gate:0:0:1", "box:0:0:1", "gate:0:1:2", "box:0:1:2",
                            "gate:1:0:1", "box:1:0:1", "box:2:-1:3"};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(list.names(), (Strings{"x.exe", "y.exe", "z.exe"}));
}

TEST(TargetList, ItsValueIsEveryNameFollowedByTheSeparator) {
  const struct {
    const char* name;
    Strings names;
    const char* value;
  } cases[] = {
      {"none", {}, ""},
      {"one", {"war3.exe"}, "war3.exe|"},
      {"in order, duplicates kept", {"b.exe", "a.exe", "b.exe"}, "b.exe|a.exe|b.exe|"},
      {"spaces and Chinese pass", {" Dota 2.exe", "魔兽争霸.exe"}, " Dota 2.exe|魔兽争霸.exe|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TargetList list(c.names);
    EXPECT_EQ(list.value(), c.value);
    EXPECT_EQ(TargetList::Split(c.value), c.names) << "and back";
    EXPECT_EQ(list.valueSizeWith("new.exe"), list.value().size() + 8);
  }
}

TEST(TargetList, ReadingAValueSkipsEmptyPieces) {
  const struct {
    const char* value;
    Strings names;
  } cases[] = {
      {"a|b", {"a", "b"}}, {"a||b|", {"a", "b"}}, {"|a", {"a"}}, {"||", {}}, {"|", {}}, {"", {}},
      {"a", {"a"}},        {" | ", {" ", " "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(TargetList::Split(c.value), c.names);
  }
}

class ShownTargets : public ::testing::Test {
 protected:
  TargetList list{Strings{"a.exe", "b.exe"}};
  forms::ListBox box{"targetListBox"};
};

TEST_F(ShownTargets, TheListBoxShowsTheListItemForItem) {
  box.addItem("stale");
  TargetListBox shown(list, box);
  EXPECT_EQ(box.items(), list.names()) << "from the start";
  list.add("c.exe");
  EXPECT_EQ(box.items(), (Strings{"a.exe", "b.exe", "c.exe"}));
  list.assign({"x.exe"});
  EXPECT_EQ(box.items(), Strings{"x.exe"});
  list.assign({});
  EXPECT_TRUE(box.items().empty());
}

TEST_F(ShownTargets, RemovingAnItemMovesTheSelectionAsTheListBoxDoes) {
  TargetListBox shown(list, box);
  list.add("c.exe");
  box.setListIndex(2);
  list.removeAt(0);
  EXPECT_EQ(box.items(), (Strings{"b.exe", "c.exe"}));
  EXPECT_EQ(box.listIndex(), 1) << "still on c.exe";
  list.removeAt(1);
  EXPECT_EQ(box.listIndex(), -1) << "the selected item went";
}

TEST_F(ShownTargets, AGoneListBoxHearsNoMore) {
  { TargetListBox shown(list, box); }
  list.add("c.exe");
  EXPECT_EQ(box.items(), (Strings{"a.exe", "b.exe"}));
}

}  // namespace
}  // namespace quorvane::targets
