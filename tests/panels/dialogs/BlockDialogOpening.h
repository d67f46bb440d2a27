#pragma once
// How a test opens a panel's block dialog the way a user does, with a double-click on a control
// or a Setting item, and runs a script inside the dialog that opened.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "platform/ui/testing/DialogDriver.h"

namespace kv::test {

struct DoubleClick {
    int id;
};
struct Item {
    UINT command;
};
using Opening = std::variant<DoubleClick, Item>;

inline std::string Name(const Opening& how) {
    if (const auto* click = std::get_if<DoubleClick>(&how)) return "double-click " + std::to_string(click->id);
    return "item " + std::to_string(std::get<Item>(how).command);
}

// False when the control or item took nothing.
inline bool Open(kv::testing::DialogDriver& driver, CDialog& panel, const Opening& how) {
    if (const auto* click = std::get_if<DoubleClick>(&how)) return driver.DoubleClick(panel, click->id);
    return driver.MenuCommand(panel, std::get<Item>(how).command);
}

// Opens a dialog of class T and runs `script` inside it with the dialog.
template <class T>
void OpenDialog(kv::testing::DialogDriver& driver, CDialog& panel, const Opening& how,
                const std::function<void(T&, CDialog&)>& script) {
    bool ran = false;
    driver.OnNextModal([&](CDialog& d) {
        T* dlg = dynamic_cast<T*>(&d);
        ASSERT_NE(dlg, nullptr) << "opened " << d.GetRuntimeClassName();
        ran = true;
        script(*dlg, d);
    });
    ASSERT_TRUE(Open(driver, panel, how)) << Name(how);
    EXPECT_TRUE(ran) << Name(how) << " opened nothing";
}

}  // namespace kv::test
