#include "drawing/decoded_image_cache.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace drawing {

namespace {

// Skins are small: a few hundred pictures and 16 million pixels (64 MB decoded) are plenty.
constexpr std::size_t kMaxPictures = 256;
constexpr std::uint64_t kMaxPixels = 16u << 20;

struct CachedPicture {
    Bytes bytes;
    std::size_t hash = 0;
    std::uint64_t pixels = 0;
    Bitmap bitmap;
};

struct Cache {
    bool enabled = true;
    std::list<CachedPicture> pictures;  // most recently used first
    std::unordered_multimap<std::size_t, std::list<CachedPicture>::iterator> byHash;
    std::uint64_t pixels = 0;

    void Drop(std::list<CachedPicture>::iterator it) {
        auto [first, last] = byHash.equal_range(it->hash);
        for (auto h = first; h != last; ++h) {
            if (h->second == it) {
                byHash.erase(h);
                break;
            }
        }
        pixels -= it->pixels;
        pictures.erase(it);
    }
    void Trim() {
        while (!pictures.empty() && (pictures.size() > kMaxPictures || pixels > kMaxPixels)) {
            Drop(std::prev(pictures.end()));
        }
    }
    void Clear() {
        byHash.clear();
        pictures.clear();
        pixels = 0;
    }
};

// Never destroyed: no GDI+ call runs while the process exits.
Cache& TheCache() {
    static Cache* const cache = new Cache;
    return *cache;
}

std::size_t HashOf(std::span<const std::uint8_t> bytes) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Pictures handed to the decoding thread, shared by it and the user-interface thread.
struct AheadPicture {
    enum class State { Waiting, Decoding, Decoded, Taken };
    std::span<const std::uint8_t> bytes;
    State state = State::Waiting;
    Bitmap bitmap;  // when decoded, if the bytes decoded
    // Asked for as a section too, and not handed over (nor given up) yet.
    bool sectionWanted = false;
    UniqueGdi<HBITMAP> section;  // when decoded, if it could be made
};

struct Ahead {
    std::mutex guard;
    std::condition_variable decoded;
    // A deque: entries stay where they are as more come (appended only, never removed), so a
    // reference to one outlives an append.
    std::deque<AheadPicture> pictures;
    bool threadRunning = false;
};

// Never destroyed: the thread may still run while the process exits.
Ahead& TheAhead() {
    static Ahead* const ahead = new Ahead;
    return *ahead;
}

void DecodeAheadThread() {
    Ahead& ahead = TheAhead();
    std::unique_lock lock(ahead.guard);
    for (;;) {
        const auto next = std::find_if(ahead.pictures.begin(), ahead.pictures.end(), [](const AheadPicture& p) {
            return p.state == AheadPicture::State::Waiting;
        });
        if (next == ahead.pictures.end()) break;
        // A reference, not the iterator: a DecodeAhead that appends while the lock is let go
        // invalidates every iterator of the deque, but no reference to an element.
        AheadPicture& picture = *next;
        picture.state = AheadPicture::State::Decoding;
        const bool sectionWanted = picture.sectionWanted;
        lock.unlock();
        Bitmap bitmap;
        UniqueGdi<HBITMAP> section;
        if (bitmap.DecodeOffThread(picture.bytes) && sectionWanted) section.reset(bitmap.CopyToSection());
        lock.lock();
        picture.bitmap = std::move(bitmap);
        picture.section = std::move(section);
        picture.state = AheadPicture::State::Decoded;
        ahead.decoded.notify_all();
    }
    ahead.threadRunning = false;
}

// The picture of these bytes from the decoding thread, waiting for it while it is being decoded;
// false when the thread has none (or has not started it: it is left to the caller) or the bytes did
// not decode there.
bool TakeDecodedAhead(std::span<const std::uint8_t> bytes, Bitmap& target) {
    Ahead& ahead = TheAhead();
    std::unique_lock lock(ahead.guard);
    for (AheadPicture& p : ahead.pictures) {
        if (p.state == AheadPicture::State::Taken ||
            !std::equal(p.bytes.begin(), p.bytes.end(), bytes.begin(), bytes.end())) {
            continue;
        }
        ahead.decoded.wait(lock, [&p] { return p.state != AheadPicture::State::Decoding; });
        const bool decoded = p.state == AheadPicture::State::Decoded && p.bitmap.IsCreated();
        if (decoded) target = std::move(p.bitmap);
        p.state = AheadPicture::State::Taken;
        p.bitmap = Bitmap();
        return decoded;
    }
    return false;
}

// The kept picture of the bytes (moved to the front as the most recently used), or the end.
std::list<CachedPicture>::iterator FindKept(Cache& cache, std::span<const std::uint8_t> bytes, std::size_t hash) {
    auto [first, last] = cache.byHash.equal_range(hash);
    for (auto h = first; h != last; ++h) {
        const auto it = h->second;
        if (!std::equal(it->bytes.begin(), it->bytes.end(), bytes.begin(), bytes.end())) continue;
        cache.pictures.splice(cache.pictures.begin(), cache.pictures, it);
        return it;
    }
    return cache.pictures.end();
}

void AddKept(Cache& cache, std::span<const std::uint8_t> bytes, std::size_t hash, Bitmap picture) {
    const std::uint64_t pixels = std::uint64_t(picture.GetWidth()) * picture.GetHeight();
    cache.pictures.push_front(CachedPicture{Bytes(bytes.begin(), bytes.end()), hash, pixels, std::move(picture)});
    cache.byHash.emplace(hash, cache.pictures.begin());
    cache.pixels += pixels;
    cache.Trim();
}

}  // namespace

bool DecodedImageCache::Decode(std::span<const std::uint8_t> bytes, Bitmap& target) {
    Cache& cache = TheCache();
    if (!cache.enabled || bytes.empty()) return target.CreateFromBytes(bytes);

    const std::size_t hash = HashOf(bytes);
    if (const auto kept = FindKept(cache, bytes, hash); kept != cache.pictures.end()) {
        target = Bitmap(kept->bitmap);
        LastStatus = Gdiplus::Ok;  // as the decode that it stands for
        return true;
    }

    if (TakeDecodedAhead(bytes, target)) {
        LastStatus = Gdiplus::Ok;
    } else if (!target.CreateFromBytes(bytes)) {
        return false;
    }
    LastStatus = Gdiplus::Ok;
    AddKept(cache, bytes, hash, Bitmap(target));
    return true;
}

void DecodedImageCache::Keep(std::span<const std::uint8_t> bytes, Bitmap picture) {
    Cache& cache = TheCache();
    if (!cache.enabled || bytes.empty() || !picture.IsCreated()) return;
    const std::size_t hash = HashOf(bytes);
    if (FindKept(cache, bytes, hash) != cache.pictures.end()) return;
    AddKept(cache, bytes, hash, std::move(picture));
}

void DecodedImageCache::Clear() { TheCache().Clear(); }

std::size_t DecodedImageCache::Count() { return TheCache().pictures.size(); }

void DecodedImageCache::SetEnabled(bool enabled) {
    TheCache().enabled = enabled;
    if (!enabled) TheCache().Clear();
}

}  // namespace drawing

namespace drawing {

void DecodedImageCache::DecodeAhead(std::vector<std::span<const std::uint8_t>> pictures) {
    std::vector<AheadRequest> requests;
    requests.reserve(pictures.size());
    for (const std::span<const std::uint8_t> bytes : pictures) requests.push_back({bytes});
    DecodeAhead(std::move(requests));
}

void DecodedImageCache::DecodeAhead(std::vector<AheadRequest> pictures) {
    if (!TheCache().enabled || pictures.empty()) return;
    Ahead& ahead = TheAhead();
    const std::lock_guard lock(ahead.guard);
    for (const AheadRequest& request : pictures) {
        if (request.bytes.empty()) continue;
        ahead.pictures.emplace_back();
        ahead.pictures.back().bytes = request.bytes;
        ahead.pictures.back().sectionWanted = request.section;
    }
    if (ahead.threadRunning) return;
    ahead.threadRunning = true;
    try {
        std::thread(DecodeAheadThread).detach();
    } catch (const std::system_error&) {
        // Without a thread each picture is decoded when it is asked for.
        ahead.threadRunning = false;
        for (AheadPicture& p : ahead.pictures) {
            p.state = AheadPicture::State::Taken;
            p.sectionWanted = false;
        }
    }
}

std::size_t DecodedImageCache::SectionsAheadCount() {
    Ahead& ahead = TheAhead();
    const std::lock_guard lock(ahead.guard);
    return static_cast<std::size_t>(std::count_if(ahead.pictures.begin(), ahead.pictures.end(),
                                                   [](const AheadPicture& p) { return static_cast<bool>(p.section); }));
}

UniqueGdi<HBITMAP> DecodedImageCache::TakeSectionAhead(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return UniqueGdi<HBITMAP>();
    Ahead& ahead = TheAhead();
    std::unique_lock lock(ahead.guard);
    for (AheadPicture& p : ahead.pictures) {
        if (!p.sectionWanted || !std::equal(p.bytes.begin(), p.bytes.end(), bytes.begin(), bytes.end())) continue;
        p.sectionWanted = false;
        // Not started: the caller makes its own, and the thread none.
        if (p.state == AheadPicture::State::Waiting) return UniqueGdi<HBITMAP>();
        ahead.decoded.wait(lock, [&p] { return p.state != AheadPicture::State::Decoding; });
        return std::move(p.section);
    }
    return UniqueGdi<HBITMAP>();
}

std::size_t DecodedImageCache::AheadCount() {
    Ahead& ahead = TheAhead();
    const std::lock_guard lock(ahead.guard);
    return static_cast<std::size_t>(std::count_if(ahead.pictures.begin(), ahead.pictures.end(),
                                                   [](const AheadPicture& p) {
                                                       return p.state != AheadPicture::State::Taken;
                                                   }));
}

}  // namespace drawing
