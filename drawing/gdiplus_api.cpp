#include "drawing/gdiplus_api.h"

#include "platform/system_library.h"

namespace drawing {

namespace {

GdiplusApi LoadGdiplus() {
    GdiplusApi api;
    // From the system folder only: a gdiplus.dll beside the program is never run.
    api.module = LoadSystemLibrary("gdiplus.dll");
    if (!api.module) return api;
#define SB_GDIPLUS_RESOLVE(name) \
    api.name = reinterpret_cast<decltype(api.name)>(reinterpret_cast<void*>(GetProcAddress(api.module, #name)));
    SB_GDIPLUS_FUNCTIONS(SB_GDIPLUS_RESOLVE)
#undef SB_GDIPLUS_RESOLVE
    // Wine's gdiplus.dll (measured: 8.0) exports these only as stubs that end the process when
    // called; under Wine they count as missing, so calling them fails with NotImplemented.
    if (RunningUnderWine()) {
        api.GdipCreateBitmapFromDirectDrawSurface = nullptr;
        api.GdipGetCustomLineCapStrokeCaps = nullptr;
        api.GdipGetEffectParameterSize = nullptr;
        api.GdipGetEffectParameters = nullptr;
        api.GdipDrawImageFX = nullptr;
        api.GdipEnumerateMetafileDestPoints = nullptr;
        api.GdipEnumerateMetafileDestPointsI = nullptr;
        api.GdipEnumerateMetafileSrcRectDestPoint = nullptr;
        api.GdipEnumerateMetafileSrcRectDestPointI = nullptr;
        api.GdipEnumerateMetafileSrcRectDestPointsI = nullptr;
        api.GdipGetEncoderParameterList = nullptr;
        api.GdipFindNextImageItem = nullptr;
        api.GdipConvertToEmfPlusToStream = nullptr;
        api.GdipSetPenUnit = nullptr;
    }
    return api;
}

ULONG_PTR token = 0;

}  // namespace

const GdiplusApi& Gdip() {
    // Not const itself: a test may put a recording function in front of an entry.
    static GdiplusApi api = LoadGdiplus();
    return api;
}

ULONG_PTR GdiplusToken() { return token; }

bool StartGdiplus() {
    if (token != 0) return true;
    if (!Gdip().GdiplusStartup) return false;
    Gdiplus::GdiplusStartupInput input;  // version 1, no callback, background thread, codecs
    ULONG_PTR started = 0;
    if (Gdip().GdiplusStartup(&started, &input, nullptr) == Gdiplus::Ok) token = started;
    return token != 0;
}

void* Alloc(size_t size) { return Gdip().GdipAlloc ? Gdip().GdipAlloc(size) : nullptr; }

void Free(void* block) {
    if (block && Gdip().GdipFree) Gdip().GdipFree(block);
}

}  // namespace drawing
