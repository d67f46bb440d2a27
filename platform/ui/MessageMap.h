#pragma once
// Message maps: each window class lists which member handles which command, notification or
// message, in one declarative table. A derived class's table is searched first, then its base's.
//
//   // in the class:      DECLARE_MESSAGE_MAP()
//   // in the .cpp:
//   BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
//       ON_BN_CLICKED(1008, &CDemoDlg::OnBack)
//       ON_COMMAND(32600, &CDemoDlg::OnLoadSetup)
//       ON_MESSAGE(WM_DEVICE_EVENT, &CDemoDlg::OnDeviceEvent)
//       ON_WM_TIMER()
//   END_MESSAGE_MAP()

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/UiTypes.h"

namespace kv {

class CWnd;

struct MessageMapEntry {
    UINT message = 0;    // WM_COMMAND, WM_TIMER, a private message, ...
    UINT code = 0;       // WM_COMMAND: the notification code
    UINT id = 0;         // WM_COMMAND: the command or control id
    // The payload pointer is the posted message's owned data (null for most messages); a
    // handler that wants it takes it over.
    std::function<LRESULT(CWnd&, WPARAM, LPARAM, std::unique_ptr<MessagePayload>&)> handler;
};

struct MessageMap {
    const MessageMap* base = nullptr;
    std::vector<MessageMapEntry> entries;
};

namespace msgmap {

template <class T>
MessageMapEntry Command(UINT id, UINT code, void (T::*fn)()) {
    return {WM_COMMAND, code, id, [fn](CWnd& w, WPARAM, LPARAM, std::unique_ptr<MessagePayload>&) {
                (static_cast<T&>(w).*fn)();
                return LRESULT{0};
            }};
}

template <class T>
MessageMapEntry Message(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM)) {
    return {message, 0, 0, [fn](CWnd& w, WPARAM wp, LPARAM lp, std::unique_ptr<MessagePayload>&) {
                return (static_cast<T&>(w).*fn)(wp, lp);
            }};
}

// A handler that receives the posted message's payload (the sender's copy of its data).
template <class T>
MessageMapEntry Message(UINT message,
                        LRESULT (T::*fn)(WPARAM, LPARAM, std::unique_ptr<MessagePayload>)) {
    return {message, 0, 0,
            [fn](CWnd& w, WPARAM wp, LPARAM lp, std::unique_ptr<MessagePayload>& payload) {
                return (static_cast<T&>(w).*fn)(wp, lp, std::move(payload));
            }};
}

template <class T>
MessageMapEntry Timer(void (T::*fn)(UINT_PTR)) {
    return {WM_TIMER, 0, 0, [fn](CWnd& w, WPARAM wp, LPARAM, std::unique_ptr<MessagePayload>&) {
                (static_cast<T&>(w).*fn)(static_cast<UINT_PTR>(wp));
                return LRESULT{0};
            }};
}

// Slider notifications: code, position and the slider that sent it.
template <class T>
MessageMapEntry Scroll(UINT message, void (T::*fn)(UINT, UINT, CWnd*));

template <class T>
MessageMapEntry Plain(UINT message, void (T::*fn)()) {
    return {message, 0, 0, [fn](CWnd& w, WPARAM, LPARAM, std::unique_ptr<MessagePayload>&) {
                (static_cast<T&>(w).*fn)();
                return LRESULT{0};
            }};
}

}  // namespace msgmap
}  // namespace kv

#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const ::kv::MessageMap* GetThisMessageMap();         \
    const ::kv::MessageMap* GetMessageMap() const override;     \
                                                                \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                              \
    const ::kv::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const ::kv::MessageMap* theClass::GetThisMessageMap() {                                 \
        using ThisClass [[maybe_unused]] = theClass;                                        \
        static const ::kv::MessageMap map{baseClass::GetThisMessageMap(), {
#define END_MESSAGE_MAP() \
    }};                   \
    return &map;          \
    }

#define ON_COMMAND(id, fn) ::kv::msgmap::Command((id), ::kv::BN_CLICKED, fn),
#define ON_BN_CLICKED(id, fn) ::kv::msgmap::Command((id), ::kv::BN_CLICKED, fn),
#define ON_STN_CLICKED(id, fn) ::kv::msgmap::Command((id), ::kv::STN_CLICKED, fn),
#define ON_STN_DBLCLK(id, fn) ::kv::msgmap::Command((id), ::kv::STN_DBLCLK, fn),
#define ON_CBN_SELCHANGE(id, fn) ::kv::msgmap::Command((id), ::kv::CBN_SELCHANGE, fn),
#define ON_EN_KILLFOCUS(id, fn) ::kv::msgmap::Command((id), ::kv::EN_KILLFOCUS, fn),
#define ON_MESSAGE(message, fn) ::kv::msgmap::Message((message), fn),
#define ON_WM_TIMER() ::kv::msgmap::Timer(&ThisClass::OnTimer),
#define ON_WM_VSCROLL() ::kv::msgmap::Scroll(::kv::WM_VSCROLL, &ThisClass::OnVScroll),
#define ON_WM_HSCROLL() ::kv::msgmap::Scroll(::kv::WM_HSCROLL, &ThisClass::OnHScroll),
#define ON_WM_CLOSE() ::kv::msgmap::Plain(::kv::WM_CLOSE, &ThisClass::OnClose),
#define ON_WM_DESTROY() ::kv::msgmap::Plain(::kv::WM_DESTROY, &ThisClass::OnDestroy),
