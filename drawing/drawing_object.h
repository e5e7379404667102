// DrawingObject: base of every class that owns one GDI+ object, and the protocol by which that
// object is created, replaced and released.
//
// - Create into itself (the Create... operations): CreateInto<GpX>(Gdip().GdipCreateX, args...)
//   releases the current object, then creates the new one into this object.
// - Make into a target (Clone, GetThumbnail...): MakeInto<GpX>(target, Gdip().GdipCloneX, args...)
//   creates into a local; on failure the target is untouched; on success the target's old object
//   is released and the new one stored.
// - Release (Delete, Dispose): ReleaseNative(); false when there is nothing to release.
// - SetHandle(0) releases the held object when ReleaseOnReset is set (consuming the flag);
//   otherwise it only forgets it, and whoever took it over must release it.
// - Copying (explicit copy construction) shares the native object with the source; it is released
//   once, when the last holder lets go (destructor, release operation or reset). Classes whose
//   object is released only by an explicit Delete (graphics contexts) pass ReleaseOnDestroy::No:
//   their Delete releases it at once for every copy.
// - The release operations store their status in LastStatus; a destructor leaves LastStatus alone.
//
// A class over one kind of native object derives from NativeObject, which names the object's type
// and its GDI+ release function, and declares its copying explicitly:
//   class Matrix : public NativeObject<Gdiplus::GpMatrix, &GdiplusApi::GdipDeleteMatrix> {
//   public:
//       Matrix() = default;
//       explicit Matrix(const Matrix&) = default;   // shares the native matrix
//       Matrix(Matrix&&) noexcept = default;
//       Matrix& operator=(Matrix&&) noexcept = default;
//       bool Delete() { return ReleaseNative(); }
//       bool Create() { return CreateInto<Gdiplus::GpMatrix>(Gdip().GdipCreateMatrix); } ... };
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/gdiplus_api.h"
#include "drawing/memory_stream.h"

namespace drawing {

// A native GDI+ object as an integer (pointer-sized); 0 = none.
using NativeHandle = std::uintptr_t;

// Set by make-into-target just before SetHandle(0) so that the reset releases the old object.
inline bool ReleaseOnReset = false;

// The GDI+ function that releases one kind of native object.
using ReleaseFunction = Gdiplus::Status (*)(NativeHandle);

// ReleaseWith<GpMatrix, &GdiplusApi::GdipDeleteMatrix>: a ReleaseFunction over a table entry.
template <class T, auto Entry>
Gdiplus::Status ReleaseWith(NativeHandle handle) {
    const auto fn = Gdip().*Entry;
    return fn ? fn(reinterpret_cast<T*>(handle)) : Gdiplus::NotImplemented;
}

enum class ReleaseOnDestroy { Yes, No };

class DrawingObject {
public:
    virtual ~DrawingObject() = default;
    DrawingObject& operator=(const DrawingObject&) = delete;
    DrawingObject(DrawingObject&&) noexcept = default;
    DrawingObject& operator=(DrawingObject&&) noexcept = default;

    NativeHandle GetHandle() const { return native_ ? native_->handle : 0; }
    // Takes h over as this object's native object (see the protocol above for h = 0).
    bool SetHandle(NativeHandle h);
    bool IsCreated() const { return GetHandle() != 0; }

protected:
    explicit DrawingObject(ReleaseFunction release,
                           ReleaseOnDestroy onDestroy = ReleaseOnDestroy::Yes)
        : release_(release), onDestroy_(onDestroy) {}
    explicit DrawingObject(const DrawingObject&) = default;

    template <class T>
    T* Native() const { return reinterpret_cast<T*>(GetHandle()); }

    // Releases the native object (this holder's share of it). False without one; else true when
    // the release status is Ok.
    bool ReleaseNative();

    // Stores a new native object together with the memory stream that it reads from; the stream
    // is released after the object.
    void Adopt(NativeHandle h, MemoryStream stream);

    // A class that keeps something tied to its native object (a canvas's graphics context on its
    // bitmap) hears of every change: just before the held object is released, let go or replaced,
    // and just after a new one is stored. Not called from the destructor.
    virtual void OnHandleChanging() {}
    virtual void OnHandleChanged() {}

    template <class T, class Fn, class... Args>
    bool CreateInto(Fn fn, Args... args) {
        ReleaseNative();
        T* made = nullptr;
        const bool ok = Call(fn, args..., &made);
        if (made) SetHandle(reinterpret_cast<NativeHandle>(made));
        return ok;
    }

    // Stores a native object made by this object into target (same class or derived from it).
    static bool PutInto(DrawingObject& target, NativeHandle made);

    template <class T, class Fn, class... Args>
    static bool MakeInto(DrawingObject& target, Fn fn, Args... args) {
        T* made = nullptr;
        if (!Call(fn, args..., &made) || !made) return false;
        return PutInto(target, reinterpret_cast<NativeHandle>(made));
    }

private:
    // One per native object, shared by copies.
    struct Shared {
        NativeHandle handle = 0;
        ReleaseFunction release = nullptr;  // null: released only by an explicit Delete
        MemoryStream stream;
        Shared() = default;
        Shared(const Shared&) = delete;
        Shared& operator=(const Shared&) = delete;
        ~Shared();
    };
    void Forget();

    ReleaseFunction release_;
    ReleaseOnDestroy onDestroy_;
    std::shared_ptr<Shared> native_;
};

// Base of a class over one kind of native object T, released by the table entry Release.
template <class T, auto Release, ReleaseOnDestroy OnDestroy = ReleaseOnDestroy::Yes>
class NativeObject : public DrawingObject {
public:
    T* native() const { return Native<T>(); }

protected:
    NativeObject() : DrawingObject(&ReleaseWith<T, Release>, OnDestroy) {}
    explicit NativeObject(const NativeObject&) = default;
    NativeObject(NativeObject&&) noexcept = default;
    NativeObject& operator=(NativeObject&&) noexcept = default;
};

// The native object of an object argument (a graphics context, pen, matrix...); null for none.
template <class T>
T* NativeOf(const DrawingObject* object) {
    return object ? reinterpret_cast<T*>(object->GetHandle()) : nullptr;
}

}  // namespace drawing
