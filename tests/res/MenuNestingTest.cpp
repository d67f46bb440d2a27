// Popups nest 32 levels at most: a deeper menu is refused by the loader with the line of the
// popup too many, however deep the file goes on (a million levels once overflowed the stack when
// the parsed tree was taken down).
#include <gtest/gtest.h>

#include <string>

#include "res/MenuResource.h"
#include "res/ResourceStore.h"

namespace kv::res {
namespace {

std::string Nested(int depth) {
    std::string text = "menu 4242\n";
    for (int d = 0; d < depth; ++d) text += "popup \"level\"\n";
    text += "item 1 \"deepest\"\n";
    for (int d = 0; d < depth; ++d) text += "end\n";
    return text;
}

TEST(MenuNesting, ThirtyTwoLevelsLoadAndDeeperIsRefusedWithItsLine) {
    MenuTemplate menu;
    ASSERT_TRUE(ParseMenuTemplate(Nested(32), menu).ok);
    const MenuItemTemplate* item = &menu.popups.at(0);
    for (int d = 1; d < 32; ++d) item = &item->children.at(0);
    EXPECT_EQ(item->children.at(0).caption, "deepest");

    for (int depth : {33, 1000000}) {
        std::string error;
        EXPECT_FALSE(ResourceStore::Instance().Add(ResourceKind::Menu, 4242, Nested(depth), &error)) << depth;
        EXPECT_EQ(error, "line 34: popups nest deeper than 32 levels") << depth;
        EXPECT_EQ(ResourceStore::Instance().Menu(4242), nullptr);
    }
}

}  // namespace
}  // namespace kv::res
