#include "drawing/gdiplus_api.h"

namespace drawing {

namespace {

GdiplusApi LoadGdiplus() {
    GdiplusApi api;
    api.module = LoadLibraryA("gdiplus.dll");
    if (!api.module) return api;
#define SB_GDIPLUS_RESOLVE(name) \
    api.name = reinterpret_cast<decltype(api.name)>(reinterpret_cast<void*>(GetProcAddress(api.module, #name)));
    SB_GDIPLUS_FUNCTIONS(SB_GDIPLUS_RESOLVE)
#undef SB_GDIPLUS_RESOLVE
    return api;
}

ULONG_PTR token = 0;

}  // namespace

const GdiplusApi& Gdip() {
    static const GdiplusApi api = LoadGdiplus();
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
