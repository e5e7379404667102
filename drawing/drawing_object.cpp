#include "drawing/drawing_object.h"

namespace drawing {

DrawingObject::Shared::~Shared() {
    // Destruction is quiet: LastStatus keeps the status of the last operation, not of a
    // temporary going out of scope. The stream member goes after the object that reads it.
    if (handle && release) release(handle);
}

void DrawingObject::Forget() {
    // Whoever took the object over releases it now: no holder may release it any more.
    if (native_) {
        OnHandleChanging();
        native_->release = nullptr;
    }
    native_.reset();
}

void DrawingObject::Adopt(NativeHandle h, MemoryStream stream) {
    if (h == GetHandle()) return;
    if (native_) OnHandleChanging();
    native_.reset();
    if (h == 0) return;
    auto shared = std::make_shared<Shared>();
    shared->handle = h;
    shared->release = onDestroy_ == ReleaseOnDestroy::Yes ? release_ : nullptr;
    shared->stream = std::move(stream);
    native_ = std::move(shared);
    OnHandleChanged();
}

bool DrawingObject::SetHandle(NativeHandle h) {
    if (h == 0) {
        if (ReleaseOnReset) {
            ReleaseOnReset = false;
            ReleaseNative();
        } else {
            Forget();
        }
        return true;
    }
    Adopt(h, MemoryStream());
    return true;
}

bool DrawingObject::ReleaseNative() {
    if (!native_ || native_->handle == 0) {
        native_.reset();
        return false;
    }
    OnHandleChanging();
    if (onDestroy_ == ReleaseOnDestroy::No) {
        // Released at once; every copy sees it gone.
        LastStatus = release_ ? release_(native_->handle) : Gdiplus::NotImplemented;
        native_->handle = 0;
    } else if (native_.use_count() == 1) {
        LastStatus = release_ ? release_(native_->handle) : Gdiplus::NotImplemented;
        native_->handle = 0;
    } else {
        LastStatus = Gdiplus::Ok;  // a copy still holds it
    }
    native_.reset();
    return LastStatus == Gdiplus::Ok;
}

bool DrawingObject::PutInto(DrawingObject& target, NativeHandle made) {
    if (target.GetHandle() != 0) {
        ReleaseOnReset = true;
        target.SetHandle(0);
    }
    target.SetHandle(made);
    return true;
}

}  // namespace drawing
