// What a list's backend is told when items come and go: one item at a time
// for an append or a removal, the whole list only when it is emptied. A long
// target list must load in time linear in its length.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sim/sim_list_mirror.h"
#include "shell/main_window_fixture.h"

namespace quorvane::testing {
namespace {

using Items = std::vector<std::string>;

// The mirror stays attached for one scope: the list must not call it once it is gone.
class Attached {
 public:
  Attached(forms::ItemList& list, sim::SimListMirror& mirror) : list_(list) { list_.attachPeer(&mirror); }
  ~Attached() { list_.attachPeer(nullptr); }
  Attached(const Attached&) = delete;
  Attached& operator=(const Attached&) = delete;

 private:
  forms::ItemList& list_;
};

struct EditCase {
  const char* name;
  std::function<void(forms::ItemList&)> edit;
  Items items;
  int listIndex;
  long long itemOperations;  // counted over the whole case, the first items included
  int wholeMirrors;
};

TEST(ListItemsToBackend, EachEditReachesTheBackendAsOneItemUnlessTheListIsEmptied) {
  const auto abc = [](forms::ItemList& l) {
    for (const char* t : {"a", "b", "c"}) l.addItem(t);
  };
  const EditCase cases[] = {
      {"appends", abc, {"a", "b", "c"}, -1, 3, 0},
      {"remove the middle one",
       [&](forms::ItemList& l) {
         abc(l);
         l.removeItem(1);
       },
       {"a", "c"},
       -1,
       4,
       0},
      {"remove the selected one drops the selection",
       [&](forms::ItemList& l) {
         abc(l);
         l.setListIndex(2);
         l.removeItem(2);
       },
       {"a", "b"},
       -1,
       4,
       0},
      {"remove one above the selection moves it up",
       [&](forms::ItemList& l) {
         abc(l);
         l.setListIndex(2);
         l.removeItem(0);
       },
       {"b", "c"},
       1,
       4,
       0},
      {"an index outside the list tells nothing",
       [&](forms::ItemList& l) {
         abc(l);
         l.removeItem(3);
         l.removeItem(-1);
       },
       {"a", "b", "c"},
       -1,
       3,
       0},
      {"emptying is one whole mirror",
       [&](forms::ItemList& l) {
         abc(l);
         l.clear();
         l.addItem("d");
       },
       {"d"},
       -1,
       5,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool combo : {false, true}) {
      SCOPED_TRACE(combo ? "drop-down list" : "list box");
      forms::ListBox listBox("List1");
      forms::ComboBox comboBox("Combo1");
      forms::ItemList& list = combo ? static_cast<forms::ItemList&>(comboBox) : listBox;
      sim::SimListMirror mirror;
      const Attached attached(list, mirror);
      c.edit(list);
      EXPECT_EQ(list.items(), c.items);
      EXPECT_EQ(mirror.items, c.items) << "the backend's copy went astray";
      EXPECT_EQ(list.listIndex(), c.listIndex);
      EXPECT_EQ(mirror.itemOperations, c.itemOperations);
      EXPECT_EQ(mirror.wholeMirrors, c.wholeMirrors);
    }
  }
}

std::string ManyTargets(int count, Items& names) {
  std::string value;
  for (int i = 0; i < count; ++i) {
    names.push_back("game" + std::to_string(i) + ".exe");
    value += names.back() + "|";
  }
  return value;
}

using LongTargetListTest = MainWindowTest;

TEST_F(LongTargetListTest, StartingWithThousandsOfTargetsCostsTheBackendOneOperationEach) {
  constexpr int Count = 3000;
  Items names;
  s.profile.setFile("C:\\Games\\Quorvane\\Quorvane.ini", "[Quorvane]\r\nWindows=" + ManyTargets(Count, names) + "\r\n");
  sim::SimListMirror mirror;
  const Attached attached(ui->targetListBox, mirror);

  ASSERT_TRUE(mainWindow->Start());
  EXPECT_EQ(ui->targetListBox.items(), names);
  EXPECT_EQ(mirror.items, names);
  // Mirroring the whole list on every append would take Count * (Count + 3) / 2.
  EXPECT_LE(mirror.itemOperations, Count + 1);

  // Deleting one target is one operation too.
  const long long before = mirror.itemOperations;
  ui->targetListBox.setListIndex(Count / 2);
  ui->removeTargetButton.click();
  EXPECT_EQ(mirror.itemOperations - before, 1);
  names.erase(names.begin() + Count / 2);
  EXPECT_EQ(mirror.items, names);
}

}  // namespace
}  // namespace quorvane::testing
