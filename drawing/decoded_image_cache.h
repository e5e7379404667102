// DecodedImageCache: pictures decoded once and kept by their encoded bytes, for the skins that are
// drawn from their bytes over and over (every face of every control).
//
// Decode hands out a copy of the cached bitmap, sharing its native image: the picture must only be
// read (drawn, measured, sampled), never changed. The result and LastStatus are those of
// Bitmap::CreateFromBytes without colour management; bytes that do not decode are not kept.
// The least recently used pictures are dropped beyond a count and a pixel budget; a dropped
// picture lives on for as long as a copy of it does. User-interface thread only.
//
// DecodeAhead hands a thread of its own pictures that the user-interface thread will soon ask for
// (a window's artwork while the window is being built): Decode then takes the picture decoded
// there, waiting for it if it is under way, or decodes it itself if the thread has not got to it.
// A picture asked for as a section too is also copied there into a 32-bit DIB section
// (Bitmap::CopyToSection), which TakeSectionAhead hands over once.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "drawing/bitmap.h"
#include "platform/unique_handle.h"

namespace drawing {

class DecodedImageCache {
public:
    // target holds the decoded picture on success; on failure it is empty.
    static bool Decode(std::span<const std::uint8_t> bytes, Bitmap& target);
    // Keeps picture as what these bytes decode to, when they are not kept yet: for bytes just
    // encoded from it losslessly (a strip's cut cell), so that drawing them does not decode them
    // again. The picture must be the one decoding the bytes gives (pixels, size and format), and it
    // is only read from then on. Nothing happens while the cache is off or for empty bytes.
    static void Keep(std::span<const std::uint8_t> bytes, Bitmap picture);
    // Drops every picture (the next Decode of any bytes decodes afresh).
    static void Clear();
    // Pictures currently kept.
    static std::size_t Count();
    // Off: Decode decodes every time and keeps nothing (the cache is emptied).
    static void SetEnabled(bool enabled);
    // Starts decoding the pictures, in this order, on a thread that ends when they are done. The
    // bytes must stay as they are for the life of the process (the program's embedded artwork).
    // Nothing happens while the cache is off; a second call adds its pictures to those waiting.
    static void DecodeAhead(std::vector<std::span<const std::uint8_t>> pictures);
    struct AheadRequest {
        std::span<const std::uint8_t> bytes;
        bool section = false;  // also copied into a DIB section, for TakeSectionAhead
    };
    static void DecodeAhead(std::vector<AheadRequest> pictures);
    // The section the thread made of these bytes' picture, waiting for it while the picture is
    // under way; null when none was asked for, the thread has not got to it (it makes none then),
    // the bytes did not decode or the section could not be made, or it was handed over already.
    static UniqueGdi<HBITMAP> TakeSectionAhead(std::span<const std::uint8_t> bytes);
    // Pictures handed to DecodeAhead that Decode has not asked for yet.
    static std::size_t AheadCount();
    // Sections the thread has made that TakeSectionAhead has not handed over yet (one nobody asks
    // for stays for the life of the process).
    static std::size_t SectionsAheadCount();
};

}  // namespace drawing
