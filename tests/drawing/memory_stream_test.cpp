#include <gtest/gtest.h>

#include <shlwapi.h>

#include "drawing/bitmap.h"
#include "drawing/memory_stream.h"
#include "tests/drawing/gdiplus_fixture.h"

using namespace drawing;

namespace {

ULONG RefCount(IStream* stream) {
    stream->AddRef();
    return stream->Release();
}

TEST(MemoryStream, EmptyObjectHoldsNothing) {
    MemoryStream s;
    EXPECT_EQ(s.GetSize(), 0u);
    EXPECT_TRUE(s.ReadAll().empty());
    EXPECT_EQ(s.GetStream(), nullptr);
    s.Release();  // any number of times
    s.Release();
}

TEST(MemoryStream, BytesGoInAndComeBack) {
    MemoryStream s;
    const Bytes bytes = {1, 2, 3, 4, 5};
    IStream* stream = s.CreateFromBytes(bytes);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(s.GetStream(), stream);
    EXPECT_NE(s.GetHGlobal(), nullptr);
    EXPECT_EQ(s.GetSize(), 5u);
    EXPECT_EQ(s.ReadAll(), bytes);
    BYTE first[2] = {};
    ULONG read = 0;
    ASSERT_EQ(stream->Read(first, 2, &read), S_OK);  // positioned at the start
    EXPECT_EQ(first[0], 1);
    s.Release();
    EXPECT_EQ(s.GetStream(), nullptr);
    EXPECT_EQ(s.GetHGlobal(), nullptr);
}

TEST(MemoryStream, SecondCreateReplacesTheFirst) {
    MemoryStream s;
    ASSERT_NE(s.CreateFromBytes(Bytes{1, 2, 3}), nullptr);
    ASSERT_NE(s.CreateFromBytes(Bytes{9}), nullptr);
    EXPECT_EQ(s.ReadAll(), Bytes{9});
}

TEST(MemoryStream, CopiesShareOneStreamReleasedOnce) {
    auto original = std::make_unique<MemoryStream>();
    IStream* stream = original->CreateFromBytes(Bytes{7, 8});
    ASSERT_NE(stream, nullptr);
    const ULONG refs = RefCount(stream);
    MemoryStream copy(*original);
    EXPECT_EQ(copy.GetStream(), stream);
    EXPECT_EQ(RefCount(stream), refs);  // no further reference
    original.reset();
    EXPECT_EQ(copy.ReadAll(), (Bytes{7, 8}));  // still alive for the copy
}

TEST(MemoryStream, AttachTakesAGlobalMemoryStream) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
    ASSERT_NE(block, nullptr);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
    MemoryStream s;
    ASSERT_TRUE(s.Attach(stream));  // takes over our reference
    EXPECT_EQ(s.GetHGlobal(), block);
    EXPECT_EQ(s.GetSize(), 3u);

    IStream* other = SHCreateMemStream(nullptr, 0);  // no global memory under it
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(s.Attach(other));
    EXPECT_EQ(s.GetStream(), nullptr);
    other->Release();  // still ours
}

using MemoryStreamCoding = GdiplusTest;

TEST_F(MemoryStreamCoding, EncoderWritesIntoAnEmptyBlock) {
    Bitmap b;
    ASSERT_TRUE(b.CreateBlank(5, 5));
    ASSERT_TRUE(b.SetPixel(2, 2, 0xFF123456));
    MemoryStream s;
    IStream* stream = s.CreateFromBytes({});
    ASSERT_NE(stream, nullptr);
    const CLSID png = TextToGuid(FindEncoderClsid(kPngFormat));
    ASSERT_EQ(Gdip().GdipSaveImageToStream(b.image(), stream, &png, nullptr), Gdiplus::Ok);
    const Bytes encoded = s.ReadAll();
    ASSERT_GT(encoded.size(), 8u);
    s.Release();
    Bitmap decoded;
    ASSERT_TRUE(decoded.CreateFromBytes(encoded));
    EXPECT_EQ(decoded.GetPixel(2, 2), 0xFF123456u);
}

}  // namespace
