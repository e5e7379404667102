// Owners of system handles: one template over the handle type and its release call, and one owning
// COM interface pointer. Every owner is move-only; destruction, reset and move-assignment release
// the handle held before.
//
//   UniqueHandle file(CreateFileA(...));      // kernel objects: null and INVALID_HANDLE_VALUE are none
//   UniqueGdi<HBITMAP> bitmap(CreateDIBSection(...));
//   UniqueDC dc(CreateCompatibleDC(nullptr)); // memory DCs (DeleteDC); window DCs are released elsewhere
//   UniqueIcon icon(LoadImageA(...));         // HICON, HCURSOR, HKEY, HWND, HMODULE likewise
#pragma once

#include <windows.h>
#include <objbase.h>

#include <utility>

// The release call of a handle kind and what counts as no handle.
template <class H, auto Release>
struct HandleTraits {
    using Handle = H;
    static bool Valid(H handle) { return handle != nullptr; }
    static void Close(H handle) { Release(handle); }
};

struct KernelHandleTraits {
    using Handle = HANDLE;
    static bool Valid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) { CloseHandle(handle); }
};

template <class Traits>
class UniqueResource {
public:
    using Handle = typename Traits::Handle;

    UniqueResource() = default;
    explicit UniqueResource(Handle handle) : handle_(Traits::Valid(handle) ? handle : Handle{}) {}
    ~UniqueResource() { reset(); }
    UniqueResource(UniqueResource&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other) reset(std::exchange(other.handle_, Handle{}));
        return *this;
    }
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;

    explicit operator bool() const { return Traits::Valid(handle_); }
    Handle get() const { return handle_; }
    // Gives the handle up without releasing it.
    Handle release() { return std::exchange(handle_, Handle{}); }
    void reset(Handle handle = Handle{}) {
        const Handle old = std::exchange(handle_, Traits::Valid(handle) ? handle : Handle{});
        if (Traits::Valid(old)) Traits::Close(old);
    }

private:
    Handle handle_{};
};

namespace unique_handle_detail {
template <class H>
void DeleteGdiObject(H object) {
    DeleteObject(object);
}
inline void CloseKey(HKEY key) { RegCloseKey(key); }
inline void DestroyWindowHandle(HWND window) {
    if (IsWindow(window)) DestroyWindow(window);
}
}  // namespace unique_handle_detail

using UniqueHandle = UniqueResource<KernelHandleTraits>;
// HBITMAP, HRGN, HFONT, HBRUSH, HPEN: DeleteObject.
template <class H>
using UniqueGdi = UniqueResource<HandleTraits<H, &unique_handle_detail::DeleteGdiObject<H>>>;
using UniqueDC = UniqueResource<HandleTraits<HDC, &DeleteDC>>;
using UniqueIcon = UniqueResource<HandleTraits<HICON, &DestroyIcon>>;
using UniqueCursor = UniqueResource<HandleTraits<HCURSOR, &DestroyCursor>>;
using UniqueKey = UniqueResource<HandleTraits<HKEY, &unique_handle_detail::CloseKey>>;
using UniqueModule = UniqueResource<HandleTraits<HMODULE, &FreeLibrary>>;
// A window destroyed with its owner object (unless it is gone already).
using UniqueWindow = UniqueResource<HandleTraits<HWND, &unique_handle_detail::DestroyWindowHandle>>;

// An owning COM interface pointer.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { Reset(); }
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            Reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    T* operator->() const { return p_; }
    T* Get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For functions that hand out a new reference.
    T** Put() {
        Reset();
        return &p_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    void Reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }

private:
    T* p_ = nullptr;
};
