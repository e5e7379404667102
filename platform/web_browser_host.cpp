#include "platform/web_browser_host.h"

#include <ocidl.h>

#include <utility>

#include "platform/code_page.h"
#include "platform/com_object.h"
#include "platform/web_address.h"
#include "platform/web_browser_site.h"
#include "platform/window_class.h"

namespace {

constexpr std::string_view kBlankPage = "about:blank";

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

WebBrowserHost::WebBrowserHost() = default;

WebBrowserHost::~WebBrowserHost() { Destroy(); }

bool WebBrowserHost::Create(HWND parent, int left, int top, int width, int height) {
    if (window_ || !parent) return false;
    if (!EnsureWindowClass(kWindowClass, WindowProcedure, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)))) {
        return false;
    }
    // The window procedure takes the handle from WM_NCCREATE on.
    const DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (visible_ ? WS_VISIBLE : 0);
    if (!CreateWindowExA(0, kWindowClass, "", style, left, top, width, height, parent, nullptr,
                         GetModuleHandleA(nullptr), this)) {
        return false;
    }
    OpenControl();
    return true;
}

void WebBrowserHost::SetVisible(bool visible) {
    visible_ = visible;
    if (window_) ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
}

bool WebBrowserHost::SetAddress(const std::string& address) {
    const std::optional<WebAddress> parsed = ParseWebAddress(address);
    if (!parsed || parsed->scheme != "https") {
        address_.clear();
        home_.clear();
        Navigate(std::string(kBlankPage));
        return false;
    }
    address_ = address;
    home_ = parsed->host;
    Navigate(address_);
    return true;
}

void WebBrowserHost::Destroy() {
    CloseControl();
    if (window_) DestroyWindow(window_);
}

bool WebBrowserHost::OpenControl() {
    if (!ole_) ole_.emplace();
    if (!ole_->Started()) return false;
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, object_.PutVoid()))) {
        return false;
    }
    *site_.Put() = new BrowserSite(window_, [this](IDispatch* frame, std::wstring_view address) {
        // Frames inside the page load what the page holds; the page itself stays on the site.
        if (browser_ && !SameObject(frame, browser_.Get())) return true;
        return BrowserMayNavigate(home_, AsciiAddress(address));
    });
    RECT place{};
    GetClientRect(window_, &place);
    ComPtr<IConnectionPointContainer> points;
    // Without its events the control could not be kept on the site: then there is no control.
    const bool opened =
        SUCCEEDED(object_->SetClientSite(site_.Get())) &&
        SUCCEEDED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.Get(), 0, window_, &place)) &&
        SUCCEEDED(object_->QueryInterface(IID_IWebBrowser2, browser_.PutVoid())) &&
        SUCCEEDED(browser_->QueryInterface(IID_IConnectionPointContainer, points.PutVoid())) &&
        SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, events_.Put())) &&
        SUCCEEDED(events_->Advise(static_cast<IDispatch*>(site_.Get()), &eventsCookie_));
    if (!opened) {
        CloseControl();
        return false;
    }
    browser_->put_Silent(VARIANT_TRUE);  // no message boxes of the page's own
    keys_ = MessageFilterRegistration([this](MSG& msg) { return TranslateControlKeys(msg); });
    if (!address_.empty()) Navigate(address_);
    return true;
}

void WebBrowserHost::CloseControl() {
    keys_.Reset();
    if (events_) {
        if (eventsCookie_) events_->Unadvise(eventsCookie_);
        eventsCookie_ = 0;
        events_.Reset();
    }
    if (browser_) {
        browser_->Stop();
        browser_.Reset();
    }
    if (object_) {
        ComPtr<IOleInPlaceObject> inPlace;
        if (SUCCEEDED(object_->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid()))) inPlace->InPlaceDeactivate();
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
        object_.Reset();
    }
    if (site_) {
        site_->Detach();
        site_.Reset();
    }
}

void WebBrowserHost::Navigate(const std::string& address) {
    if (!browser_) return;
    ComVariant target(address);
    ComVariant none;
    // Starts loading and returns; the page comes (or not) in its own time.
    browser_->Navigate2(target.Get(), none.Get(), none.Get(), none.Get(), none.Get());
}

bool WebBrowserHost::TranslateControlKeys(MSG& msg) {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !object_ || !window_) return false;
    if (msg.hwnd != window_ && !IsChild(window_, msg.hwnd)) return false;
    ComPtr<IOleInPlaceActiveObject> active;
    if (FAILED(object_->QueryInterface(IID_IOleInPlaceActiveObject, active.PutVoid()))) return false;
    return active->TranslateAccelerator(&msg) == S_OK;
}

LRESULT CALLBACK WebBrowserHost::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* host = static_cast<WebBrowserHost*>(WindowObjectOf(window, message, lParam));
    if (host) {
        switch (message) {
            case WM_NCCREATE:
                host->window_ = window;
                break;
            case WM_SIZE:
                if (host->object_) {
                    ComPtr<IOleInPlaceObject> inPlace;
                    if (SUCCEEDED(host->object_->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid()))) {
                        RECT place{};
                        GetClientRect(window, &place);
                        inPlace->SetObjectRects(&place, &place);
                    }
                }
                break;
            case WM_DESTROY:
                // Before the control's own windows, children of this one, go.
                host->CloseControl();
                break;
            case WM_NCDESTROY:
                ForgetWindowObject(window);
                host->window_ = nullptr;
                break;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
