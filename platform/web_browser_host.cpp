#include "platform/web_browser_host.h"

#include <exdisp.h>
#include <ocidl.h>
#include <ole2.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/code_page.h"
#include "platform/com_object.h"
#include "platform/message_loop.h"
#include "platform/timer_routines.h"
#include "platform/unique_handle.h"
#include "platform/web_address.h"
#include "platform/web_browser_site.h"
#include "platform/window_class.h"

namespace {

constexpr std::string_view kBlankPage = "about:blank";
// How long closing waits for the control's thread to let the control go.
constexpr DWORD kCloseWait = 3000;

// An address the control reports, as ANSI text when it is printable ASCII throughout; empty
// otherwise, so that no character is lost or changed on the way (which could turn a foreign host
// into the allowed one).
std::string AsciiAddress(std::wstring_view address) {
    std::string out;
    out.reserve(address.size());
    for (const wchar_t c : address) {
        if (c < 0x21 || c > 0x7E) return {};
        out += static_cast<char>(c);
    }
    return out;
}

// Whether two interface pointers belong to one object.
bool SameObject(IUnknown* a, IUnknown* b) {
    if (!a || !b) return false;
    ComPtr<IUnknown> first;
    ComPtr<IUnknown> second;
    if (FAILED(a->QueryInterface(IID_IUnknown, first.PutVoid())) ||
        FAILED(b->QueryInterface(IID_IUnknown, second.PutVoid()))) {
        return false;
    }
    return first.Get() == second.Get();
}

}  // namespace

bool BrowserMayNavigate(std::string_view home, std::string_view address) {
    if (address == kBlankPage) return true;
    if (home.empty()) return false;
    const std::optional<WebAddress> parsed = ParseWebAddress(address);
    return parsed && parsed->scheme == "https" && parsed->host == home;
}

// The child window, the control in it and the thread they live on. The host hands requests over
// through a queue and an event and never waits for them; the thread's windows and control are its
// own. The state is shared by the host and the thread: whichever lets go last frees it, so that a
// thread held up inside the control can outlive a host that stopped waiting for it.
class WebBrowserHost::ControlThread {
public:
    ControlThread(HWND parent, const RECT& place, bool visible, const CLSID& control, std::string address,
                  std::string home)
        : state_(std::make_shared<State>()) {
        state_->parent = parent;
        state_->place = place;
        state_->visible = visible;
        state_->controlClass = control;
        if (!address.empty()) Post({Command::Navigate, std::move(address), std::move(home), false});
        // The thread holds its own share of the state, handed over on the heap.
        auto* share = new std::shared_ptr<State>(state_);
        thread_.reset(CreateThread(nullptr, 0, ThreadStart, share, 0, nullptr));
        if (!thread_) delete share;
    }
    ~ControlThread() { Close(); }
    ControlThread(const ControlThread&) = delete;
    ControlThread& operator=(const ControlThread&) = delete;

    bool Opened() const { return state_->opened; }
    HWND Window() const { return state_->window; }

    void Navigate(std::string address, std::string home) {
        Post({Command::Navigate, std::move(address), std::move(home), false});
    }
    void Show(bool visible) { Post({Command::Show, {}, {}, visible}); }
    void Stop() { Post({Command::Stop, {}, {}, false}); }

    // Waits until the thread has made its window and control and carried out every request
    // posted so far, pumping the caller's messages (the thread's windows are children of one of
    // the caller's: making them talks to it).
    bool Settle(DWORD timeoutMs) const {
        if (!thread_) return false;
        const long long target = state_->posted;
        const ULONGLONG end = GetTickCount64() + timeoutMs;
        while (!(state_->started && state_->done >= target)) {
            const ULONGLONG now = GetTickCount64();
            if (now >= end) return false;
            const HANDLE progress = state_->progress.get();
            if (MsgWaitForMultipleObjects(1, &progress, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT) ==
                WAIT_OBJECT_0 + 1) {
                MSG msg;
                while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchThreadMessage(msg);
            }
        }
        return true;
    }

    // Asks the thread to close the control, destroy its window and end, and waits for that a
    // bounded time, handling only the messages the thread sends meanwhile. A thread that does
    // not end in time is left to end by itself.
    void Close() {
        if (!thread_) return;
        Post({Command::Close, {}, {}, false});
        const HANDLE thread = thread_.get();
        const ULONGLONG end = GetTickCount64() + kCloseWait;
        for (;;) {
            const ULONGLONG now = GetTickCount64();
            const DWORD left = now >= end ? 0 : static_cast<DWORD>(end - now);
            if (MsgWaitForMultipleObjects(1, &thread, FALSE, left, QS_SENDMESSAGE) != WAIT_OBJECT_0 + 1) break;
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        thread_.reset();
    }

private:
    struct Command {
        enum Kind { Navigate, Show, Stop, Close } kind;
        std::string address;
        std::string home;
        bool visible;
    };

    struct State {
        // Set before the thread starts, then read only.
        HWND parent = nullptr;
        RECT place{};
        CLSID controlClass{};
        // The queue of requests and the event that wakes the thread for it.
        std::mutex lock;
        std::deque<Command> commands;
        UniqueHandle wake{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
        // Requests posted and carried out, and the event set whenever the thread made progress.
        std::atomic<long long> posted{0};
        std::atomic<long long> done{0};
        std::atomic<bool> started{false};
        UniqueHandle progress{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
        std::atomic<bool> opened{false};
        std::atomic<HWND> window{nullptr};
        // The thread's own.
        bool visible = false;
        std::string home;
        ComPtr<BrowserSite> site;
        ComPtr<IOleObject> object;
        ComPtr<IWebBrowser2> browser;
        ComPtr<IConnectionPoint> events;
        DWORD eventsCookie = 0;
    };

    void Post(Command command) {
        {
            const std::lock_guard<std::mutex> hold(state_->lock);
            state_->commands.push_back(std::move(command));
            ++state_->posted;
        }
        SetEvent(state_->wake.get());
    }

    static DWORD WINAPI ThreadStart(void* parameter) {
        const std::unique_ptr<std::shared_ptr<State>> share(static_cast<std::shared_ptr<State>*>(parameter));
        Run(**share);
        return 0;
    }

    static void Run(State& state) {
        // A timer routine posted to the thread or to a window of it, the host's or the control's
        // own, never runs (the system screens them itself where it can; where the program screens
        // them, under Wine, the control sets its timers without a routine).
        const TimerMessageGuard timerGuard;
        const bool ole = SUCCEEDED(OleInitialize(nullptr));
        // No notice to the parent: its thread is not asked for anything.
        const DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (state.visible ? WS_VISIBLE : 0);
        const HWND window =
            EnsureWindowClass(kWindowClass, WindowProcedure, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)))
                ? CreateWindowExA(WS_EX_NOPARENTNOTIFY, kWindowClass, "", style, state.place.left, state.place.top,
                                  state.place.right - state.place.left, state.place.bottom - state.place.top,
                                  state.parent, nullptr, GetModuleHandleA(nullptr), &state)
                : nullptr;
        state.window = window;
        state.opened = ole && window && Open(state);
        state.started = true;
        SetEvent(state.progress.get());
        bool closing = false;
        while (!closing) {
            const HANDLE wake = state.wake.get();
            const DWORD result = MsgWaitForMultipleObjectsEx(1, &wake, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            if (result == WAIT_OBJECT_0) {
                std::deque<Command> commands;
                {
                    const std::lock_guard<std::mutex> hold(state.lock);
                    commands.swap(state.commands);
                }
                for (const Command& command : commands) {
                    if (command.kind == Command::Close) closing = true;
                    if (!closing) Carry(state, command);
                    ++state.done;
                }
                SetEvent(state.progress.get());
                continue;
            }
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT || TranslateControlKeys(state, msg)) continue;
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        Shut(state);
        if (const HWND left = state.window) DestroyWindow(left);
        if (ole) OleUninitialize();
    }

    static bool Open(State& state) {
        const HWND window = state.window;
        if (FAILED(CoCreateInstance(state.controlClass, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                    state.object.PutVoid()))) {
            return false;
        }
        *state.site.Put() = new BrowserSite(window, [&state](IDispatch* frame, std::wstring_view address) {
            // Frames inside the page load what the page holds; the page itself stays on the site.
            if (state.browser && !SameObject(frame, state.browser.Get())) return true;
            return BrowserMayNavigate(state.home, AsciiAddress(address));
        });
        RECT place{};
        GetClientRect(window, &place);
        ComPtr<IConnectionPointContainer> points;
        // Without its events the control could not be kept on the site: then there is no control.
        const bool opened =
            SUCCEEDED(state.object->SetClientSite(state.site.Get())) &&
            SUCCEEDED(state.object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, state.site.Get(), 0, window, &place)) &&
            SUCCEEDED(state.object->QueryInterface(IID_IWebBrowser2, state.browser.PutVoid())) &&
            SUCCEEDED(state.browser->QueryInterface(IID_IConnectionPointContainer, points.PutVoid())) &&
            SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, state.events.Put())) &&
            SUCCEEDED(state.events->Advise(static_cast<IDispatch*>(state.site.Get()), &state.eventsCookie));
        if (!opened) {
            Shut(state);
            return false;
        }
        state.browser->put_Silent(VARIANT_TRUE);  // no message boxes of the page's own
        return true;
    }

    static void Carry(State& state, const Command& command) {
        switch (command.kind) {
            case Command::Navigate: {
                state.home = command.home;
                if (!state.browser) return;
                ComVariant target(command.address);
                ComVariant none;
                // Starts loading and returns; the page comes (or not) in its own time.
                state.browser->Navigate2(target.Get(), none.Get(), none.Get(), none.Get(), none.Get());
                return;
            }
            case Command::Show:
                state.visible = command.visible;
                if (const HWND window = state.window) ShowWindow(window, command.visible ? SW_SHOWNA : SW_HIDE);
                return;
            case Command::Stop:
                if (state.browser) state.browser->Stop();
                return;
            case Command::Close:
                return;
        }
    }

    // Hands keyboard input meant for the control to it first (tab moves, shortcuts).
    static bool TranslateControlKeys(State& state, MSG& msg) {
        if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !state.object) return false;
        ComPtr<IOleInPlaceActiveObject> active;
        if (FAILED(state.object->QueryInterface(IID_IOleInPlaceActiveObject, active.PutVoid()))) return false;
        return active->TranslateAccelerator(&msg) == S_OK;
    }

    static void Shut(State& state) {
        state.opened = false;
        if (state.events) {
            if (state.eventsCookie) state.events->Unadvise(state.eventsCookie);
            state.eventsCookie = 0;
            state.events.Reset();
        }
        if (state.browser) {
            state.browser->Stop();
            state.browser.Reset();
        }
        if (state.object) {
            ComPtr<IOleInPlaceObject> inPlace;
            if (SUCCEEDED(state.object->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid()))) {
                inPlace->InPlaceDeactivate();
            }
            state.object->Close(OLECLOSE_NOSAVE);
            state.object->SetClientSite(nullptr);
            state.object.Reset();
        }
        if (state.site) {
            state.site->Detach();
            state.site.Reset();
        }
    }

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* state = static_cast<State*>(WindowObjectOf(window, message, lParam));
        if (state) {
            switch (message) {
                case WM_SIZE:
                    if (state->object) {
                        ComPtr<IOleInPlaceObject> inPlace;
                        if (SUCCEEDED(state->object->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid()))) {
                            RECT place{};
                            GetClientRect(window, &place);
                            inPlace->SetObjectRects(&place, &place);
                        }
                    }
                    break;
                case WM_DESTROY:
                    // The parent goes first: the control goes before its own windows, children of
                    // this one.
                    Shut(*state);
                    break;
                case WM_NCDESTROY:
                    ForgetWindowObject(window);
                    state->window = nullptr;
                    break;
            }
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    std::shared_ptr<State> state_;
    UniqueHandle thread_;
};

WebBrowserHost::WebBrowserHost() : WebBrowserHost(CLSID_WebBrowser) {}

WebBrowserHost::WebBrowserHost(const CLSID& control) : controlClass_(control) {}

WebBrowserHost::~WebBrowserHost() { Destroy(); }

bool WebBrowserHost::Create(HWND parent, int left, int top, int width, int height) {
    if (parent_ || !parent) return false;
    parent_ = parent;
    place_ = RECT{left, top, left + width, top + height};
    if (visible_) StartControl();
    return true;
}

bool WebBrowserHost::HasControl() const { return control_ && control_->Opened(); }

bool WebBrowserHost::Settle(DWORD timeoutMs) { return control_ && control_->Settle(timeoutMs); }

HWND WebBrowserHost::Window() const { return control_ ? control_->Window() : nullptr; }

void WebBrowserHost::SetVisible(bool visible) {
    visible_ = visible;
    if (observer_) observer_("visible", visible ? "1" : "0");
    if (!parent_) return;
    if (!control_) {
        if (visible) StartControl();
        return;
    }
    control_->Show(visible);
    if (!visible) control_->Stop();  // a page still loading out of sight stops; nothing waits for it
}

bool WebBrowserHost::SetAddress(const std::string& address) {
    const std::optional<WebAddress> parsed = ParseWebAddress(address);
    const bool taken = parsed && parsed->scheme == "https";
    address_ = taken ? address : std::string();
    home_ = taken ? parsed->host : std::string();
    if (observer_) observer_("address", address_);
    if (control_) control_->Navigate(taken ? address_ : std::string(kBlankPage), home_);
    return taken;
}

void WebBrowserHost::Destroy() {
    control_.reset();
    parent_ = nullptr;
}

void WebBrowserHost::StartControl() {
    if (control_ || !parent_ || !IsWindow(parent_)) return;
    control_ = std::make_unique<ControlThread>(parent_, place_, visible_, controlClass_, address_, home_);
}
