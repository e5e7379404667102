#include "drawing/decoded_image_cache.h"

#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <string_view>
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

}  // namespace

bool DecodedImageCache::Decode(std::span<const std::uint8_t> bytes, Bitmap& target) {
    Cache& cache = TheCache();
    if (!cache.enabled || bytes.empty()) return target.CreateFromBytes(bytes);

    const std::size_t hash = HashOf(bytes);
    auto [first, last] = cache.byHash.equal_range(hash);
    for (auto h = first; h != last; ++h) {
        const auto it = h->second;
        if (!std::equal(it->bytes.begin(), it->bytes.end(), bytes.begin(), bytes.end())) continue;
        cache.pictures.splice(cache.pictures.begin(), cache.pictures, it);
        target = Bitmap(it->bitmap);
        LastStatus = Gdiplus::Ok;  // as the decode that it stands for
        return true;
    }

    if (!target.CreateFromBytes(bytes)) return false;
    CachedPicture picture{Bytes(bytes.begin(), bytes.end()), hash,
                          std::uint64_t(target.GetWidth()) * target.GetHeight(), Bitmap(target)};
    LastStatus = Gdiplus::Ok;
    cache.pictures.push_front(std::move(picture));
    cache.byHash.emplace(hash, cache.pictures.begin());
    cache.pixels += cache.pictures.front().pixels;
    cache.Trim();
    return true;
}

void DecodedImageCache::Clear() { TheCache().Clear(); }

std::size_t DecodedImageCache::Count() { return TheCache().pictures.size(); }

void DecodedImageCache::SetEnabled(bool enabled) {
    TheCache().enabled = enabled;
    if (!enabled) TheCache().Clear();
}

}  // namespace drawing
