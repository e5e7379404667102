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

// Attach takes over the caller's reference whether or not a global memory block is found under
// the stream, and Release gives it up once.
TEST(MemoryStream, AttachTakesOverTheCallersReference) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
    ASSERT_NE(block, nullptr);
    IStream* global = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &global), S_OK);
    IStream* plain = SHCreateMemStream(nullptr, 0);  // no global memory under it
    ASSERT_NE(plain, nullptr);
    const struct {
        IStream* stream;
        HGLOBAL block;
        SIZE_T size;
        const char* what;
    } cases[] = {{global, block, 3, "over global memory"}, {plain, nullptr, 0, "without global memory"}};
    for (const auto& c : cases) {
        c.stream->AddRef();  // the test's own, to watch the count; the first one is handed over
        const ULONG refs = RefCount(c.stream);
        MemoryStream s;
        EXPECT_EQ(s.Attach(c.stream), c.block != nullptr) << c.what;
        EXPECT_EQ(s.GetStream(), c.stream) << c.what;
        EXPECT_EQ(s.GetHGlobal(), c.block) << c.what;
        EXPECT_EQ(s.GetSize(), c.size) << c.what;
        EXPECT_EQ(s.ReadAll().size(), c.size) << c.what;
        EXPECT_EQ(RefCount(c.stream), refs) << c.what;  // no reference added
        s.Release();
        EXPECT_EQ(s.GetStream(), nullptr) << c.what;
        EXPECT_EQ(RefCount(c.stream), refs - 1) << c.what;
        s.Release();  // nothing more to give up
        EXPECT_EQ(c.stream->Release(), 0u) << c.what;  // the test's was the last
    }
}

// Attach gives up what was held before; a null stream leaves nothing held.
TEST(MemoryStream, AttachReplacesWhatWasHeld) {
    MemoryStream s;
    IStream* first = s.CreateFromBytes(Bytes{1, 2});
    ASSERT_NE(first, nullptr);
    first->AddRef();
    const ULONG refs = RefCount(first);
    EXPECT_FALSE(s.Attach(nullptr));
    EXPECT_EQ(s.GetStream(), nullptr);
    EXPECT_EQ(s.GetHGlobal(), nullptr);
    EXPECT_EQ(RefCount(first), refs - 1);
    EXPECT_EQ(first->Release(), 0u);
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
