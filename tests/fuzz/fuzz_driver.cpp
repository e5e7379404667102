// Feeds damaged and hostile input through the program's readers and checks that each case ends,
// in time, without a crash and with a sound result:
//   - WAV and MP3 files (bit flips, cuts at header fields, huge chunk and tag sizes, broken frame
//     syncs, empty files) through the audio library's exported stream creation, from a file and
//     from memory, with a short play on the silent device, and through its decoders to the end;
//   - song-key pages (random bytes, unclosed and nested markers, NUL and control bytes, a GBK lead
//     byte at the end, 2 MB without a line break) through the key page's scraping, and random
//     markers through the block extraction;
//   - settings files (damaged lines, values thousands of digits long, NUL bytes) through the
//     settings loader and the hotkey dispatch.
// Case n of a seed is always the same input, so a failing case can be run again alone.
//
//   sb_fuzz [--seed S] [--cases N] [--first N] [--kinds audio,page,settings] [--quiet]
//
// Exit code 0 when every case ended well; 1 when a result was wrong (printed); 3 on a crash and
// 4 on a hang (the case is printed first). Handle and memory figures are printed at the end.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/audio_library.h"
#include "app/board_view.h"
#include "app/hotkeys.h"
#include "app/key_lookup.h"
#include "app/playback.h"
#include "app/settings.h"
#include "app/startup.h"
#include "platform/audio_library/audio_library_image.h"
#include "platform/audio_library/byte_source.h"
#include "platform/audio_library/decoder.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/scraping.h"

namespace {

using Random = std::mt19937_64;
using Bytes = std::string;

// ---- what the watchdog and the crash handler report ----

std::atomic<long long> currentCase{-1};
std::atomic<const char*> currentKind{"start"};
std::atomic<ULONGLONG> caseDeadline{0};
std::uint64_t runSeed = 0;

void ReportAndEnd(const char* what, UINT code) {
    std::fprintf(stderr, "%s in case %lld (%s) of seed %llu: run again with --seed %llu --first %lld --cases 1\n", what,
                 currentCase.load(), currentKind.load(), static_cast<unsigned long long>(runSeed),
                 static_cast<unsigned long long>(runSeed), currentCase.load());
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), code);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* e) {
    std::fprintf(stderr, "exception %08lX at %p\n", e->ExceptionRecord->ExceptionCode,
                 e->ExceptionRecord->ExceptionAddress);
    ReportAndEnd("crash", 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

void Watchdog() {
    for (;;) {
        Sleep(250);
        const ULONGLONG deadline = caseDeadline.load();
        if (deadline != 0 && GetTickCount64() > deadline) ReportAndEnd("hang", 4);
    }
}

int failures = 0;
// What the cases reached, for the summary: damaged input that still plays, pages that still gave
// results.
long long streamsMade = 0, decodersMade = 0, pagesWithResults = 0;

void Fail(const std::string& what) {
    ++failures;
    std::fprintf(stderr, "case %lld (%s): %s\n", currentCase.load(), currentKind.load(), what.c_str());
}

// ---- mutations ----

std::size_t Below(Random& random, std::size_t n) {
    return n == 0 ? 0 : static_cast<std::size_t>(random() % n);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    if (at + 4 <= b.size()) std::memcpy(b.data() + at, &v, 4);
}

std::uint32_t HugeOrOdd(Random& random) {
    static const std::uint32_t values[] = {0, 1, 2, 3, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFF0, 0x10000, 44};
    return random() % 4 == 0 ? static_cast<std::uint32_t>(random()) : values[Below(random, std::size(values))];
}

// The offsets of a RIFF file's chunk headers (id and size), and of the fields of its "fmt " chunk.
std::vector<std::size_t> WavFieldOffsets(const Bytes& b) {
    std::vector<std::size_t> at = {0, 4, 8};
    for (std::size_t p = 12; p + 8 <= b.size() && at.size() < 64;) {
        at.push_back(p);
        at.push_back(p + 4);
        std::uint32_t size = 0;
        std::memcpy(&size, b.data() + p + 4, 4);
        if (std::memcmp(b.data() + p, "fmt ", 4) == 0) {
            for (std::size_t f : {0, 2, 4, 8, 12, 14, 16, 18, 20, 24}) at.push_back(p + 8 + f);
        }
        if (size > b.size()) break;
        p += 8 + size + (size & 1);
    }
    return at;
}

// Positions of bytes that start an MPEG frame sync (FF Ex/Fx).
std::vector<std::size_t> SyncOffsets(const Bytes& b) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i + 1 < b.size() && at.size() < 4096; ++i) {
        if (static_cast<unsigned char>(b[i]) == 0xFF && (static_cast<unsigned char>(b[i + 1]) & 0xE0) == 0xE0) {
            at.push_back(i);
        }
    }
    return at;
}

Bytes Id3Header(std::uint32_t size, bool footer) {
    Bytes h = "ID3";
    h += '\x04';
    h += '\x00';
    h += static_cast<char>(footer ? 0x10 : 0);
    for (int shift : {21, 14, 7, 0}) h += static_cast<char>((size >> shift) & 0x7F);
    return h;
}

Bytes MutateSound(Random& random, Bytes b, bool wav, std::string& how) {
    const int rounds = 1 + static_cast<int>(Below(random, 3));
    for (int r = 0; r < rounds; ++r) {
        switch (Below(random, wav ? 9 : 10)) {
            case 0: {  // flip a few bits
                how += "flip ";
                for (std::size_t n = 1 + Below(random, 8); n > 0 && !b.empty(); --n)
                    b[Below(random, b.size())] ^= static_cast<char>(1u << Below(random, 8));
                break;
            }
            case 1: {  // cut anywhere
                how += "cut ";
                b.resize(Below(random, b.size() + 1));
                break;
            }
            case 2: {  // cut at a header field
                how += "cut-at-field ";
                const auto fields = wav ? WavFieldOffsets(b) : SyncOffsets(b);
                if (!fields.empty())
                    b.resize(std::min(
                        b.size(), fields[Below(random, std::min<std::size_t>(fields.size(), 24))] + Below(random, 5)));
                break;
            }
            case 3: {  // a huge or odd size in a header field
                how += "size ";
                const auto fields = wav ? WavFieldOffsets(b) : std::vector<std::size_t>{6};
                if (!fields.empty()) Put32(b, fields[Below(random, fields.size())], HugeOrOdd(random));
                break;
            }
            case 4: {  // overwrite a run with random bytes
                how += "scribble ";
                if (b.empty()) break;
                const std::size_t at = Below(random, b.size());
                for (std::size_t i = at; i < std::min(b.size(), at + 1 + Below(random, 64)); ++i)
                    b[i] = static_cast<char>(random());
                break;
            }
            case 5: {  // duplicate or drop a range
                how += "splice ";
                if (b.size() < 2) break;
                const std::size_t at = Below(random, b.size()),
                                  n = 1 + Below(random, std::min<std::size_t>(b.size() - at, 4096));
                if (random() % 2) {
                    b.insert(at, b.substr(at, n));
                } else {
                    b.erase(at, n);
                }
                break;
            }
            case 6: {  // nothing at all
                how += "empty ";
                b.clear();
                break;
            }
            case 7: {  // bytes of a boundary value everywhere in the header
                how += "header-fill ";
                const char fill = static_cast<char>(std::array<int, 4>{0, 0xFF, 0x7F, 0x80}[Below(random, 4)]);
                for (std::size_t i = 0; i < std::min<std::size_t>(b.size(), 64); ++i) {
                    if (random() % 3 == 0) b[i] = fill;
                }
                break;
            }
            case 8: {  // a huge ID3 tag, a tag that claims more than there is, or one with a footer
                how += "id3 ";
                b.insert(0, Id3Header(random() % 2 ? 0x0FFFFFFF : static_cast<std::uint32_t>(Below(random, 1 << 20)),
                                      random() % 2));
                break;
            }
            default: {  // broken frame syncs: damage them, or plant false ones
                how += "syncs ";
                auto syncs = SyncOffsets(b);
                for (std::size_t n = 1 + Below(random, 16); n > 0; --n) {
                    if (!syncs.empty() && random() % 2) {
                        const std::size_t at = syncs[Below(random, syncs.size())];
                        b[at + 1 + Below(random, 3) < b.size() ? at + 1 + Below(random, 3) : at] =
                            static_cast<char>(random());
                    } else if (!b.empty()) {
                        const std::size_t at = Below(random, b.size());
                        const char sync[] = {'\xFF', static_cast<char>(0xE0 | Below(random, 32)),
                                             static_cast<char>(random()), static_cast<char>(random())};
                        b.replace(at, std::min<std::size_t>(4, b.size() - at), sync,
                                  std::min<std::size_t>(4, b.size() - at));
                    }
                }
                break;
            }
        }
    }
    return b;
}

// A WAVE file of a short tone in one of the formats the decoder knows.
Bytes MakeWav(Random& random) {
    struct Format {
        int tag, bits, channels, rate;
    };
    static const Format formats[] = {{1, 8, 1, 8000},   {1, 16, 2, 44100}, {1, 24, 2, 48000}, {1, 32, 1, 22050},
                                     {3, 32, 2, 44100}, {1, 16, 8, 96000}, {1, 16, 1, 11025}};
    const Format f = formats[Below(random, std::size(formats))];
    const std::uint32_t frames = 200 + static_cast<std::uint32_t>(Below(random, 4000));
    const int bytes = f.bits / 8;
    Bytes data(static_cast<std::size_t>(frames) * f.channels * bytes, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(random() & 0x3F);
    auto u32 = [](std::uint32_t v) { return Bytes(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::uint16_t v) { return Bytes(reinterpret_cast<const char*>(&v), 2); };
    const auto align = static_cast<std::uint16_t>(f.channels * bytes);
    Bytes fmt = u16(static_cast<std::uint16_t>(f.tag)) + u16(static_cast<std::uint16_t>(f.channels)) +
                u32(static_cast<std::uint32_t>(f.rate)) + u32(static_cast<std::uint32_t>(f.rate) * align) + u16(align) +
                u16(static_cast<std::uint16_t>(f.bits));
    Bytes body = "WAVEfmt " + u32(static_cast<std::uint32_t>(fmt.size())) + fmt;
    if (random() % 3 == 0) body += "LIST" + u32(5) + "abcde" + Bytes(1, '\0');  // an odd-sized chunk before the data
    body += "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

// ---- the audio library ----

void RunAudioCase(Random& random, const AudioLibrary& library, const std::vector<Bytes>& mp3Seeds,
                  const std::string& file, std::uint64_t& decodedFrames) {
    const bool wav = mp3Seeds.empty() || random() % 2 == 0;
    std::string how;
    const Bytes bytes = MutateSound(random, wav ? MakeWav(random) : mp3Seeds[Below(random, mp3Seeds.size())], wav, how);
    if (!WriteWholeFile(file, bytes)) return Fail("cannot write " + file);

    // Through the library's exports: from the file, then from memory, a short play each.
    AudioHandle stream = library.StreamCreateFile(FALSE, file, 0, 0, 0);
    if (stream) {
        ++streamsMade;
        library.ChannelSetAttribute(stream, kAudioAttributeVolume, 0.5f);
        library.ChannelPlay(stream, TRUE);
        Sleep(3);
        library.ChannelPlay(stream, TRUE);  // from the beginning again
        library.StreamFree(stream);
    }
    if (!bytes.empty()) {
        // In memory mode the "file" is the block itself.
        stream = library.StreamCreateFile(TRUE, bytes, 0, bytes.size(), 0);
        if (stream) {
            ++streamsMade;
            library.ChannelPlay(stream, FALSE);
            Sleep(2);
            library.ChannelStop(stream);
            library.StreamFree(stream);
        }
    }

    // Through the decoders, to the end of the sound and from the beginning again.
    auto decoder = OpenDecoder(OpenMemorySource(bytes.data(), bytes.size()));
    if (!decoder) return;
    ++decodersMade;
    const int channels = decoder->Channels();
    const int rate = decoder->SampleRate();
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        return Fail("decoder reports " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz (" +
                    how + ")");
    }
    std::vector<float> block(1024 * static_cast<std::size_t>(channels));
    std::uint64_t frames = 0;
    for (int round = 0; round < 100000; ++round) {
        const std::size_t n = decoder->Read(block.data(), 1024);
        if (n == 0) break;
        if (n > 1024) return Fail("decoder read more frames than asked");
        for (std::size_t i = 0; i < n * static_cast<std::size_t>(channels); ++i) {
            if (!(block[i] >= -1.0f && block[i] <= 1.0f)) return Fail("sample out of range (" + how + ")");
        }
        frames += n;
    }
    decodedFrames += frames;
    if (decoder->Rewind()) decoder->Read(block.data(), 1024);
}

// ---- the key page ----

Bytes RandomBytes(Random& random, std::size_t n) {
    Bytes b(n, '\0');
    for (char& c : b) c = static_cast<char>(random());
    return b;
}

Bytes MakePage(Random& random, bool huge) {
    static const char* pieces[] = {"div class=\"Stext\">",
                                   "<div class=\"Stext\">",
                                   "<br/>",
                                   "<BR/>",
                                   "《",
                                   "》",
                                   "基调：",
                                   "音阶:",
                                   "    ",
                                   ")",
                                   "(",
                                   "\n",
                                   "\r\n",
                                   "\x01",
                                   "\x1B",
                                   "\x7F",
                                   "夜曲",
                                   "\xE4\xB8",
                                   "\xF0\x9F\x98\x80",
                                   "a",
                                   " "};
    Bytes page;
    switch (huge ? 5 : Below(random, 5)) {
        case 0:  // random bytes
            page = RandomBytes(random, Below(random, 4096));
            break;
        case 1:  // a soup of the page's own markers and text
        case 2:
            for (std::size_t n = Below(random, 600); n > 0; --n) page += pieces[Below(random, std::size(pieces))];
            break;
        case 3: {  // blocks, some well formed, fields far too long, control bytes inside
            for (std::size_t n = Below(random, 150); n > 0; --n) {
                page += "<div class=\"Stext\">《" + Bytes(Below(random, 300), 'x') + "》 基调：" +
                        RandomBytes(random, Below(random, 8)) + "    音阶:(" + Bytes(Below(random, 200), 'C') +
                        ")<br/>" + (random() % 4 ? "\r\n" : "");
            }
            break;
        }
        case 4: {  // unclosed left markers on one line, then a block
            const std::size_t n = 100 + Below(random, 5000);
            for (std::size_t i = 0; i < n; ++i) page += "div class=\"Stext\">x";
            page += "\n<div class=\"Stext\">《a》 基调：C    音阶:(C)<br/>";
            break;
        }
        default: {  // up to 2 MB without a line break
            const std::size_t size = (1 + Below(random, 2)) * 1024 * 1024;
            while (page.size() < size) page += random() % 2 ? "div class=\"Stext\">" : "《x》 基调：";
            break;
        }
    }
    if (random() % 4 == 0) page += '\0' + RandomBytes(random, 16);
    if (random() % 4 == 0) page += '\x81';  // a GBK lead byte (and a broken UTF-8 byte) at the end
    return page;
}

void RunPageCase(Random& random, bool huge) {
    const Bytes page = MakePage(random, huge);
    const std::vector<SongKeyRecord> records = ScrapeKeyPage(page);
    if (records.size() > 100) Fail("more than 100 results");
    if (!records.empty()) ++pagesWithResults;
    for (const SongKeyRecord& r : records) {
        for (const std::string* field : {&r.songName, &r.key, &r.scale}) {
            if (field->size() > 101) Fail("a field of " + std::to_string(field->size()) + " bytes");
            for (char c : *field) {
                const auto b = static_cast<unsigned char>(c);
                if (b < 0x20 || b == 0x7F) {
                    Fail("a control byte in a field");
                    break;
                }
            }
        }
    }
    // Random markers (empty ones and ones with NUL bytes included) through the block extraction.
    static const char* markers[] = {"", "<", ">", "<a>", "</a>", ".", "$", "^", "|", "\\", "\n", "aa", "《"};
    auto marker = [&] {
        return random() % 5 == 0 ? RandomBytes(random, Below(random, 4))
                                 : Bytes(markers[Below(random, std::size(markers))]);
    };
    const Bytes text = page.substr(0, 64 * 1024);
    std::vector<std::string> blocks;
    const Bytes left = marker(), right = marker();
    const int n = ExtractAllBetween(text, left, right, blocks);
    if (n != static_cast<int>(blocks.size())) Fail("count and results differ");
    if ((left.empty() || right.empty()) && n != 0) Fail("an empty marker found something");
    for (const std::string& block : blocks) {
        if (block.size() > text.size()) Fail("a block longer than the page");
    }
}

// ---- the settings ----

class QuietBoardView : public BoardView {
public:
    int SlotControlId(int slot) const override { return 100 + slot; }
    void SetSlotTitle(int, const std::string&) override {}
    void ClearDevices() override { devices = 0; }
    void AddDevice(const std::string&) override { ++devices; }
    void SetCurrentDevice(int index) override { device = index; }
    void SetVolume(int value) override { volume = value; }
    void SetHotkeysOn(bool) override {}
    void SetAutostartOn(bool) override {}
    void ShowCapturedKey(const std::string&) override {}
    int devices = 0;
    int device = -1;
    int volume = -1;
};

Bytes MakeSettings(Random& random, const std::string& sound) {
    Bytes s = "[FilePath]\r\n提示音=" + sound + "\r\n掌声=" + sound +
              "\r\n[Title]\r\n101=提示音\r\n102=掌声\r\n"
              "[system]\r\nvolume=55\r\nDeviceIndex=1\r\n[Hotkey]\r\nswitch=1\r\n[HotkeyIndex]\r\nF5=" +
              sound + "\r\nA=?\r\n";
    static const char* values[] = {"",    "-1",  "0",    "100", "101",    "1e999999", "-1e999999",
                                   "nan", "inf", "0x10", " 7",  "\"42\"", "1.5",      "9999999999999999999999"};
    for (std::size_t n = 1 + Below(random, 6); n > 0; --n) {
        switch (Below(random, 8)) {
            case 0:
                s += "[system]\r\nvolume=" + Bytes(values[Below(random, std::size(values))]) + "\r\n";
                break;
            case 1:
                s += "[system]\r\nDeviceIndex=" + Bytes(values[Below(random, std::size(values))]) + "\r\n";
                break;
            case 2:
                s += "[system]\r\nvolume=" + Bytes(1 + Below(random, 6000), '9') +
                     (random() % 2 ? "e-" + std::to_string(Below(random, 7000)) : "") + "\r\n";
                break;
            case 3:
                s += "[Title]\r\n" + std::to_string(101 + Below(random, 60)) + "=" +
                     RandomBytes(random, Below(random, 300)) + "\r\n";
                break;
            case 4:
                s.insert(Below(random, s.size()), RandomBytes(random, 1 + Below(random, 32)));
                break;
            case 5:
                s.resize(Below(random, s.size() + 1));
                break;
            case 6:
                s += "[" + RandomBytes(random, Below(random, 8)) + "\r\n" + Bytes(Below(random, 20000), 'k') + "=v\r\n";
                break;
            default:
                s[Below(random, s.size())] = "\0\r\n=[]\x81"[Below(random, 7)];
                break;
        }
    }
    return s;
}

void RunSettingsCase(Random& random, Playback& playback, Hotkeys& hotkeys, QuietBoardView& view,
                     const std::string& sound) {
    if (!WriteWholeFile(playback.SettingsPath(), MakeSettings(random, sound))) return Fail("cannot write the settings");
    LoadSettingsIntoUi(view, playback);
    if (view.volume < 0 || view.volume > 100 || playback.CurrentVolume() != view.volume) {
        Fail("volume " + std::to_string(view.volume));
    }
    if (view.device < 1 || view.device > std::max(1, view.devices) || playback.CurrentDevice() != view.device) {
        Fail("device " + std::to_string(view.device) + " of " + std::to_string(view.devices));
    }
    static const char* keys[] = {"F5", "A", "", "?", "=", "[HotkeyIndex]", "%3D"};
    hotkeys.DispatchHotkey(random() % 4 ? keys[Below(random, std::size(keys))]
                                        : RandomBytes(random, Below(random, 12)));
    playback.PlaySlot(101 + static_cast<int>(Below(random, 3)));
    playback.StopPlayback();
    // Numbers as the settings read them: never NaN or infinite.
    const Bytes number =
        (random() % 2 ? "-" : "") + Bytes(1 + Below(random, 6000), static_cast<char>('0' + Below(random, 10))) +
        (random() % 2 ? "." + Bytes(Below(random, 6000), '5') : "") +
        (random() % 2 ? "e" + std::to_string(static_cast<long long>(Below(random, 20000)) - 10000) : "");
    const auto value = ParseNumber(number);
    if (!value || !std::isfinite(*value))
        Fail("ParseNumber of " + std::to_string(number.size()) + " bytes is not finite");
}

// ---- figures ----

struct Figures {
    std::uintptr_t handles = 0;  // where the next kernel handle goes: grows with handles left open
    SIZE_T memory = 0;           // committed private memory
};

Figures Measure() {
    Figures f;
    // Handle numbers are given out lowest free first, so a new handle's number rises as handles
    // are left open (GetProcessHandleCount counts nothing under Wine).
    HANDLE probe = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    f.handles = reinterpret_cast<std::uintptr_t>(probe) / 4;
    CloseHandle(probe);
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) f.memory = counters.PagefileUsage;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    SetUnhandledExceptionFilter(OnCrash);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    std::uint64_t seed = 1;
    long long cases = 300, first = 0;
    std::string kinds = "audio,page,settings";
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--seed")
            seed = std::strtoull(next().c_str(), nullptr, 10);
        else if (a == "--cases")
            cases = std::atoll(next().c_str());
        else if (a == "--first")
            first = std::atoll(next().c_str());
        else if (a == "--kinds")
            kinds = next();
        else if (a == "--quiet")
            quiet = true;
        else {
            std::fprintf(stderr,
                         "usage: sb_fuzz [--seed S] [--cases N] [--first N] [--kinds audio,page,settings] [--quiet]\n");
            return 2;
        }
    }
    runSeed = seed;
    std::vector<std::string> kindList;
    for (std::size_t from = 0; from <= kinds.size();) {
        const std::size_t comma = std::min(kinds.find(',', from), kinds.size());
        if (comma > from) kindList.push_back(kinds.substr(from, comma - from));
        from = comma + 1;
    }
    if (kindList.empty()) return 2;

    // The library in a folder every run shares (it stays loaded until the process ends, held by
    // its threads, so it cannot be removed at the end); the case files in a folder of this run.
    const std::string shared = TemporaryFolder() + "sb_fuzz\\";
    const std::string folder = shared + std::to_string(GetCurrentProcessId()) + "\\";
    CreateFolder(shared);
    CreateFolder(folder);
    CreateFolder(folder + "program");
    CreateSettingsFolder(folder + "program\\");
    AudioLibrary library;
    const std::string image(AudioLibraryImage());
    if (ReadWholeFile(shared + "bass.dll") != image) WriteWholeFile(shared + "bass.dll", image);
    if (!library.LoadVerified(shared + "bass.dll", image) || !library.Init(0, 44100, 0, nullptr, nullptr)) {
        std::fprintf(stderr, "the audio library does not start\n");
        return 1;
    }
    std::vector<Bytes> mp3Seeds;
    for (const char* name : {"click.mp3", "tone440_s44k_stereo.mp3", "tone660_22k_mono.mp3"}) {
        Bytes b = ReadWholeFile(ProgramFolder() + name);
        if (!b.empty()) mp3Seeds.push_back(std::move(b));
    }
    if (mp3Seeds.empty()) std::fprintf(stderr, "no MP3 seeds beside the program: WAV files only\n");
    const std::string sound = folder + "program\\sound.wav";
    {
        Random r(seed);
        WriteWholeFile(sound, MakeWav(r));
    }
    Playback playback(library, folder + "program\\");
    QuietBoardView view;
    Hotkeys hotkeys(view, playback);
    std::thread(Watchdog).detach();

    long long counts[3] = {0, 0, 0};
    double slowest[3] = {0, 0, 0};
    std::uint64_t decodedFrames = 0;
    Figures warm{}, end{};
    const long long warmAt = first + std::min<long long>(cases / 10, 200);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const ULONGLONG started = GetTickCount64();
    for (long long n = first; n < first + cases; ++n) {
        if (n == warmAt) warm = Measure();
        Random random(seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(n));
        const std::string& kind = kindList[static_cast<std::size_t>(n % static_cast<long long>(kindList.size()))];
        currentCase = n;
        currentKind = kind == "audio" ? "audio" : kind == "page" ? "page" : "settings";
        const bool huge = kind == "page" && n % 25 == 1;
        caseDeadline = GetTickCount64() + (huge ? 60000 : 20000);
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        int k = 0;
        if (kind == "audio") {
            k = 0;
            library.Free();
            library.Init(0, 44100, 0, nullptr, nullptr);
            RunAudioCase(random, library, mp3Seeds, folder + "case.bin", decodedFrames);
        } else if (kind == "page") {
            k = 1;
            RunPageCase(random, huge);
        } else if (kind == "settings") {
            k = 2;
            RunSettingsCase(random, playback, hotkeys, view, sound);
        } else {
            std::fprintf(stderr, "unknown kind %s\n", kind.c_str());
            return 2;
        }
        QueryPerformanceCounter(&t1);
        caseDeadline = 0;
        ++counts[k];
        slowest[k] = std::max(slowest[k],
                              static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(frequency.QuadPart));
        if (!quiet && (n - first + 1) % 1000 == 0) {
            std::printf("%lld cases\n", n - first + 1);
            std::fflush(stdout);
        }
    }
    library.Free();
    end = Measure();
    const double seconds = static_cast<double>(GetTickCount64() - started) / 1000.0;
    std::printf(
        "seed %llu, cases %lld..%lld in %.1f s: audio %lld (slowest %.3f s, %llu frames decoded), page %lld "
        "(slowest %.3f s), settings %lld (slowest %.3f s)\n",
        static_cast<unsigned long long>(seed), first, first + cases - 1, seconds, counts[0], slowest[0],
        static_cast<unsigned long long>(decodedFrames), counts[1], slowest[1], counts[2], slowest[2]);
    if (cases > warmAt - first) {
        std::printf("after the first %lld cases: next handle slot %llu -> %llu, committed memory %.1f -> %.1f MB\n",
                    warmAt - first, static_cast<unsigned long long>(warm.handles),
                    static_cast<unsigned long long>(end.handles), warm.memory / 1048576.0, end.memory / 1048576.0);
    }
    std::printf("streams made %lld, decoders made %lld, pages with results %lld\n", streamsMade, decodersMade,
                pagesWithResults);
    std::printf("crashes 0, hangs 0, wrong results %d\n", failures);
    library.Unload();
    RemoveFile(folder + "case.bin");
    RemoveFile(sound);
    RemoveFile(folder + "program\\config\\config.dat");
    RemoveDirectoryA((folder + "program\\config").c_str());
    RemoveDirectoryA((folder + "program").c_str());
    RemoveDirectoryA(folder.c_str());
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}
