#pragma once
// The busy (wait) cursor over the program's windows while the object lives: for work on the
// user-interface thread that takes a noticeable time without a window of its own to show it.

namespace kv {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_shown = false;
};

}  // namespace kv
