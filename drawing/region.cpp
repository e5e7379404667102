/*
 * Builds regions from serialized data and reads data and scan rectangles back out; both scan
 * getters share one template that sizes the list from GDI+'s scan count before filling it.
 */
#include "drawing/region.h"

namespace drawing {

bool Region::CreateFromData(std::span<const BYTE> data, size_t size) {
    // Refused before any GDI+ call, and any region held before is released, so the object holds
    // none afterwards.
    if (size > data.size()) {
        ReleaseNative();
        LastStatus = Gdiplus::InvalidParameter;
        return false;
    }
    return CreateInto<Gdiplus::GpRegion>(Gdip().GdipCreateRegionRgnData,
                                         data.empty() ? nullptr : data.data(), static_cast<INT>(size));
}

Bytes Region::GetData(UINT bufferSize, UINT* sizeFilled) const {
    Bytes buffer(bufferSize);
    Call(Gdip().GdipGetRegionData, native(), buffer.data(), bufferSize, sizeFilled);
    return buffer;
}

UINT Region::GetScansCount(const Matrix& matrix) const {
    UINT count = 0;
    Call(Gdip().GdipGetRegionScansCount, native(), &count, matrix.native());
    return count;
}

template <class R, class ScansFn>
int Region::GetScanList(const Matrix& matrix, std::vector<R>& rects, ScansFn scans) const {
    UINT expected = 0;
    if (!Call(Gdip().GdipGetRegionScansCount, native(), &expected, matrix.native())) return 0;
    std::vector<R> list(expected);
    // GDI+ writes back how many rectangles it filled; that is clamped to 0..expected before
    // resizing, e.g. 5 expected and 3 filled leaves 3.
    INT count = static_cast<INT>(expected);
    Call(scans, native(), list.data(), &count, matrix.native());
    list.resize(static_cast<size_t>(count < 0 ? 0 : std::min<INT>(count, static_cast<INT>(expected))));
    rects = std::move(list);
    return static_cast<int>(rects.size());
}

int Region::GetScans(const Matrix& matrix, std::vector<RectF>& rects) const {
    return GetScanList(matrix, rects, Gdip().GdipGetRegionScans);
}

int Region::GetScansI(const Matrix& matrix, std::vector<Rect>& rects) const {
    return GetScanList(matrix, rects, Gdip().GdipGetRegionScansI);
}

}  // namespace drawing
