/*
 * Provides the objects on the container side of the embedded browser control: a reference-counted
 * in-place frame that stands for the top-level window, and one site object that serves as client
 * site, in-place site and event sink at once. The site gives the control its container window and
 * whole client area when asked, and hands out a new frame object on each GetWindowContext call.
 * Events arrive through Invoke, which reads the navigation and new-window arguments from
 * DISPPARAMS and writes their cancel flag. After Detach the site reports no window, refuses
 * in-place activation and cancels any BeforeNavigate2 event whose arguments it can read.
 */
#include "platform/web_browser_site.h"

#include <exdisp.h>
#include <exdispid.h>

#include <utility>

namespace {

// The VARIANT_BOOL a by-reference Boolean argument points to; null when the argument is no such.
VARIANT_BOOL* BooleanOut(const VARIANTARG& argument) {
    // Only a pointer to a VARIANT_BOOL counts; a Boolean passed by value or any other type gives
    // null, and the caller then leaves the flag alone.
    return argument.vt == (VT_BOOL | VT_BYREF) ? argument.pboolVal : nullptr;
}

// The text of an argument that is a BSTR, directly or through a by-reference VARIANT.
bool TextOf(const VARIANTARG& argument, std::wstring_view& text) {
    const VARIANT* value = &argument;
    // One level of by-reference VARIANT is unwrapped; a null inner pointer fails instead of being
    // read.
    if (value->vt == (VT_VARIANT | VT_BYREF)) {
        if (!value->pvarVal) return false;
        value = value->pvarVal;
    }
    if (value->vt != VT_BSTR) return false;
    // A null BSTR reads as empty text and still succeeds; SysStringLen takes the length stored in
    // the BSTR instead of scanning for a terminator.
    text = value->bstrVal ? std::wstring_view(value->bstrVal, SysStringLen(value->bstrVal)) : std::wstring_view();
    return true;
}

// A null pointer from BooleanOut is ignored, so a malformed argument leaves the event unchanged.
void Cancel(VARIANT_BOOL* cancel) {
    if (cancel) *cancel = VARIANT_TRUE;
}

}  // namespace

// --- BrowserFrame ---------------------------------------------------------------------------

HRESULT BrowserFrame::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // All four interfaces share the one IOleInPlaceFrame vtable, because that interface derives
    // from IOleInPlaceUIWindow, IOleWindow and IUnknown in turn.
    if (iid == IID_IUnknown || iid == IID_IOleWindow || iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) {
        *object = static_cast<IOleInPlaceFrame*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG BrowserFrame::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

// The count starts at one from construction; the object deletes itself when it reaches zero, and
// its private destructor allows no other deletion.
ULONG BrowserFrame::Release() {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT BrowserFrame::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = frame_;
    return frame_ ? S_OK : E_FAIL;
}

HRESULT BrowserFrame::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }
// Refusing tool space keeps the control from placing toolbars around the frame.
HRESULT BrowserFrame::GetBorder(LPRECT) { return INPLACE_E_NOTOOLSPACE; }
HRESULT BrowserFrame::RequestBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }
HRESULT BrowserFrame::SetBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }
HRESULT BrowserFrame::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) { return S_OK; }
HRESULT BrowserFrame::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) { return E_NOTIMPL; }
HRESULT BrowserFrame::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
HRESULT BrowserFrame::RemoveMenus(HMENU) { return E_NOTIMPL; }
HRESULT BrowserFrame::SetStatusText(LPCOLESTR) { return S_OK; }
HRESULT BrowserFrame::EnableModeless(BOOL) { return S_OK; }
// S_FALSE means the frame has no accelerators of its own, so the key is not consumed here.
HRESULT BrowserFrame::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }

// --- BrowserSite ----------------------------------------------------------------------------

BrowserSite::BrowserSite(HWND container, NavigationCheck check) : container_(container), check_(std::move(check)) {}

// Clearing the check also drops the callable, along with anything it captured; later events then
// find no check and cancel.
void BrowserSite::Detach() {
    container_ = nullptr;
    check_ = nullptr;
}

HRESULT BrowserSite::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // Each interface gets the pointer of its own base subobject, so the static_cast picks the
    // matching vtable; DWebBrowserEvents2 is a dispinterface and is answered by IDispatch.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
        *object = static_cast<IOleClientSite*>(this);
    } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
        *object = static_cast<IOleInPlaceSite*>(this);
    } else if (iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) {
        *object = static_cast<IDispatch*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG BrowserSite::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG BrowserSite::Release() {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT BrowserSite::SaveObject() { return E_NOTIMPL; }

HRESULT BrowserSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT BrowserSite::GetContainer(IOleContainer** container) {
    if (container) *container = nullptr;
    return E_NOINTERFACE;
}

HRESULT BrowserSite::ShowObject() { return S_OK; }
HRESULT BrowserSite::OnShowWindow(BOOL) { return S_OK; }
HRESULT BrowserSite::RequestNewObjectLayout() { return E_NOTIMPL; }

HRESULT BrowserSite::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = container_;
    return container_ ? S_OK : E_FAIL;
}

HRESULT BrowserSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }
// S_FALSE once detached, so the control is not activated into a window the site no longer has.
HRESULT BrowserSite::CanInPlaceActivate() { return container_ ? S_OK : S_FALSE; }
HRESULT BrowserSite::OnInPlaceActivate() { return S_OK; }
HRESULT BrowserSite::OnUIActivate() { return S_OK; }

HRESULT BrowserSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                      LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
    if (!frame || !document || !position || !clip || !info) return E_POINTER;
    *document = nullptr;
    *frame = nullptr;
    if (!container_) return E_FAIL;
    // GA_ROOT gives the top-level window, which is reported as the frame window.
    const HWND top = GetAncestor(container_, GA_ROOT);
    *frame = new BrowserFrame(top);
    GetClientRect(container_, position);
    *clip = *position;
    info->cb = sizeof(OLEINPLACEFRAMEINFO);
    info->fMDIApp = FALSE;
    info->hwndFrame = top;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

HRESULT BrowserSite::Scroll(SIZE) { return E_NOTIMPL; }
HRESULT BrowserSite::OnUIDeactivate(BOOL) { return S_OK; }
HRESULT BrowserSite::OnInPlaceDeactivate() { return S_OK; }
HRESULT BrowserSite::DiscardUndoState() { return E_NOTIMPL; }
HRESULT BrowserSite::DeactivateAndUndo() { return E_NOTIMPL; }
HRESULT BrowserSite::OnPosRectChange(LPCRECT) { return S_OK; }

HRESULT BrowserSite::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT BrowserSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT BrowserSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT BrowserSite::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) {
    // A call without parameters is accepted and ignored.
    if (!parameters) return S_OK;
    switch (id) {
        case DISPID_BEFORENAVIGATE2:
            OnBeforeNavigate(*parameters);
            break;
        case DISPID_NEWWINDOW2:  // (window out, cancel): the arguments come last first
            // Arguments are stored in reverse, so cancel, the second of two, sits at index 0.
            if (parameters->cArgs == 2) Cancel(BooleanOut(parameters->rgvarg[0]));
            break;
        case DISPID_NEWWINDOW3:  // (window out, cancel, flags, context address, address)
            // Of five reversed arguments, cancel (the second written) sits at index 5 - 1 - 1 = 3.
            if (parameters->cArgs == 5) Cancel(BooleanOut(parameters->rgvarg[3]));
            break;
    }
    return S_OK;
}

void BrowserSite::OnBeforeNavigate(DISPPARAMS& parameters) {
    // (frame, address, flags, target frame name, post data, headers, cancel), last first.
    if (parameters.cArgs != 7) return;
    // Reversed, cancel (last of seven) is index 0, the address (second) index 5 and the frame
    // (first) index 6; with no writable cancel flag nothing is decided and the control proceeds.
    VARIANT_BOOL* cancel = BooleanOut(parameters.rgvarg[0]);
    if (!cancel) return;
    const VARIANTARG& frame = parameters.rgvarg[6];
    std::wstring_view address;
    // The frame must be an IDispatch and the address a readable BSTR; a failure of either, or a
    // missing check, cancels the navigation.
    const bool allowed = check_ && frame.vt == VT_DISPATCH && TextOf(parameters.rgvarg[5], address) &&
                         check_(frame.pdispVal, address);
    *cancel = allowed ? VARIANT_FALSE : VARIANT_TRUE;
}
