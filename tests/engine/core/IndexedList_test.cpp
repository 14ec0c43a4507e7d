// Items that keep their own place in a list: after any mix of adding and removing, every
// listed item's index points at itself and nothing unlisted is found.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/IndexedList.h"

using namespace engine;

namespace {

struct Item {
  int at = -1;
};
int& At(Item* i) { return i->at; }

void ExpectConsistent(const std::vector<Item*>& list, const std::vector<Item>& all) {
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->at, static_cast<int>(i));
  for (const Item& item : all) {
    if (item.at >= 0) {
      EXPECT_EQ(list[static_cast<size_t>(item.at)], &item);
    }
  }
}

TEST(IndexedList, RemovingFromAnywhereKeepsEveryIndexRight) {
  std::vector<Item> items(5);
  std::vector<Item*> list;
  for (Item& i : items) EXPECT_TRUE(AddIndexed(list, &i, At));
  EXPECT_FALSE(AddIndexed(list, &items[2], At));  // listed once only
  EXPECT_EQ(list.size(), 5u);

  EXPECT_TRUE(RemoveIndexed(list, &items[1], At));   // the middle: the last moves into the gap
  EXPECT_EQ(list[1], &items[4]);
  EXPECT_TRUE(RemoveIndexed(list, &items[3], At));   // now the last
  EXPECT_FALSE(RemoveIndexed(list, &items[1], At));  // already gone
  ExpectConsistent(list, items);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(items[1].at, -1);

  EXPECT_TRUE(AddIndexed(list, &items[1], At));  // back again, at the end
  EXPECT_EQ(list.back(), &items[1]);
  ExpectConsistent(list, items);

  // An item listed in another list of the same kind is not taken out of this one.
  std::vector<Item> other(1);
  std::vector<Item*> otherList;
  AddIndexed(otherList, &other[0], At);
  EXPECT_FALSE(RemoveIndexed(list, &other[0], At));
  EXPECT_EQ(other[0].at, 0);
  ExpectConsistent(list, items);
}

}  // namespace
