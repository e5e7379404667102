#include "platform/audio_library/audio_engine.h"

#include <cmath>
#include <vector>

#include "platform/audio_library/acm_stream_pool.h"
#include "platform/audio_library/byte_source.h"
#include "platform/audio_library/null_output.h"
#include "platform/audio_library/wasapi_output.h"

namespace {

long long Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

}  // namespace

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() {
    std::unique_ptr<Output> output;
    std::map<AudioHandle, std::shared_ptr<Channel>> channels;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        channels.swap(channels_);
        output = std::move(output_);
    }
    // Destroyed without the lock: its thread may be waiting for it.
    output.reset();
}

void AudioEngine::RefreshDevices() {
    // Asking the system takes a while: the sound goes on meanwhile.
    auto devices = ListOutputDevices();
    std::lock_guard<std::mutex> lock(Mutex());
    devices_ = std::move(devices);
}

const char* AudioEngine::Keep(const std::string& text) { return texts_.insert(text).first->c_str(); }

bool AudioEngine::Init(int device, DWORD frequency) {
    if (device == -1) device = kAudioDefaultDevice;
    if (device < 0) return false;
    const bool silent = device == kAudioNoSoundDevice;
    std::unique_ptr<Output> stale;
    std::wstring endpoint;
    {
        std::unique_lock<std::mutex> lock(Mutex());
        if (initialised_) return false;
        NoteActivity();
        if (output_ && outputDevice_ == device && output_->Healthy() && (!silent || outputFrequency_ == frequency)) {
            initialised_ = true;
            return true;
        }
        if (!silent && devices_.size() <= static_cast<std::size_t>(device)) {
            lock.unlock();
            RefreshDevices();
            lock.lock();
        }
        if (!silent) {
            if (static_cast<std::size_t>(device) >= devices_.size()) return false;
            endpoint = devices_[static_cast<std::size_t>(device)].endpoint;
        }
        stale = std::move(output_);
        outputDevice_ = -1;
    }
    stale.reset();  // outside the lock: its thread may be waiting for it

    std::unique_ptr<Output> opened = OpenOutput(device, endpoint, frequency);
    if (!opened) return false;
    std::lock_guard<std::mutex> lock(Mutex());
    if (initialised_) return false;  // another thread got there first
    output_ = std::move(opened);
    outputDevice_ = device;
    outputEndpoint_ = endpoint;
    outputFrequency_ = frequency;
    initialised_ = true;
    NoteActivity();
    return true;
}

std::unique_ptr<Output> AudioEngine::OpenOutput(int device, const std::wstring& endpoint, DWORD frequency) {
    std::unique_ptr<Output> opened;
    if (device == kAudioNoSoundDevice) {
        opened = OpenNullOutput(*this, frequency > 0 && frequency <= 384000 ? static_cast<int>(frequency) : 44100);
    } else {
        opened = OpenWasapiOutput(*this, endpoint);
    }
    // Most effects are 44.1 kHz stereo MP3s: have the codec ready before the first one.
    if (opened) AcmStreamPool::Instance().Prepare(Mp3Format{44100, 2});
    return opened;
}

bool AudioEngine::ReopenClosedOutput() {
    int device = 0;
    DWORD frequency = 0;
    std::wstring endpoint;
    std::unique_ptr<Output> closed;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        if (!initialised_ || !output_ || !output_->ClosedWhenQuiet()) return true;
        NoteActivity();
        device = outputDevice_;
        endpoint = outputEndpoint_;
        frequency = outputFrequency_;
        closed = std::move(output_);
    }
    closed.reset();  // its thread has ended or is ending; outside the lock all the same
    std::unique_ptr<Output> opened = OpenOutput(device, endpoint, frequency);
    if (!opened) return false;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        // Freed, initialised again or reopened by another thread meanwhile: this one is not needed.
        if (output_ || !initialised_ || outputDevice_ != device) return true;
        output_ = std::move(opened);
        NoteActivity();
    }
    return true;
}

void AudioEngine::NoteActivity() { lastActivity_ = Now(); }

void AudioEngine::SetQuietSpell(DWORD milliseconds) {
    std::lock_guard<std::mutex> lock(Mutex());
    quietSpellMs_ = milliseconds;
}

bool AudioEngine::OutputOpen() {
    std::lock_guard<std::mutex> lock(Mutex());
    return output_ && output_->Healthy();
}

bool AudioEngine::QuietSpellOver() {
    for (const auto& [handle, channel] : channels_) {
        if (channel->Active()) {
            lastActivity_ = Now();
            return false;
        }
    }
    static const long long frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return Now() - lastActivity_ >= static_cast<long long>(quietSpellMs_) * frequency / 1000;
}

bool AudioEngine::Free() {
    std::map<AudioHandle, std::shared_ptr<Channel>> gone;  // closed after the lock is given back
    std::lock_guard<std::mutex> lock(Mutex());
    gone.swap(channels_);
    if (output_) output_->Silence();
    NoteActivity();
    const bool was = initialised_;
    initialised_ = false;
    return was;
}

AudioHandle AudioEngine::StreamCreateFile(bool memory, const void* file, std::uint64_t offset, std::uint64_t length) {
    {
        std::lock_guard<std::mutex> lock(Mutex());
        if (!initialised_) return 0;
    }
    if (!file) return 0;
    std::unique_ptr<ByteSource> source;
    if (memory) {
        // The block must lie inside the address space: an offset or a length that runs past its
        // end (or wraps around it, on a 32-bit system a 64-bit offset easily does) is refused.
        const auto address = reinterpret_cast<std::uintptr_t>(file);
        if (offset > UINTPTR_MAX - address) return 0;
        const std::uintptr_t start = address + static_cast<std::uintptr_t>(offset);
        if (length > UINTPTR_MAX - start) return 0;
        source = OpenMemorySource(reinterpret_cast<const void*>(start), length);
    } else {
        source = OpenFileSource(static_cast<const char*>(file), offset, length);
    }
    return AddStream(OpenDecoder(std::move(source)));
}

AudioHandle AudioEngine::AddStream(std::unique_ptr<Decoder> decoder) {
    if (!decoder) return 0;
    auto channel = std::make_shared<Channel>(std::move(decoder));
    if (!channel->Prime()) return 0;
    std::lock_guard<std::mutex> lock(Mutex());
    if (!initialised_) return 0;
    NoteActivity();
    do {
        ++lastHandle_;
    } while (lastHandle_ == 0 || channels_.count(lastHandle_));
    channels_.emplace(lastHandle_, std::move(channel));
    return lastHandle_;
}

bool AudioEngine::StreamFree(AudioHandle stream) {
    std::shared_ptr<Channel> gone;  // closed after the lock is given back
    std::lock_guard<std::mutex> lock(Mutex());
    const auto found = channels_.find(stream);
    if (found == channels_.end()) return false;
    gone = std::move(found->second);
    channels_.erase(found);
    return true;
}

bool AudioEngine::ChannelPlay(AudioHandle channel, bool restart) {
    // Closed after a quiet spell: opened again first (the caller's first play after a rest).
    if (!ReopenClosedOutput()) return false;
    std::shared_ptr<Channel> playing;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        NoteActivity();
        const auto found = channels_.find(channel);
        if (found == channels_.end() || !initialised_ || !output_) return false;
        playing = found->second;
        if (!playing->Play(restart)) return KickOutput();
    }
    // Started again from the beginning: decoded here, without the lock, so that its first sound
    // goes out before this call returns (unless the output's thread is at it already).
    playing->Refill(Mutex(), 0, 1, false);
    std::lock_guard<std::mutex> lock(Mutex());
    if (!initialised_ || !output_ || channels_.count(channel) == 0 || playing->RewindFailed()) return false;
    return KickOutput();
}

bool AudioEngine::KickOutput() {
    if (output_->Kick()) {
        const long long now = Now();
        for (auto& [handle, ch] : channels_) {
            if (ch->AwaitingFirstBuffer()) ch->SetFirstBufferTicks(now);
        }
    }
    return output_->Healthy();
}

bool AudioEngine::ChannelStop(AudioHandle channel) {
    std::lock_guard<std::mutex> lock(Mutex());
    const auto found = channels_.find(channel);
    if (found == channels_.end()) return false;
    found->second->Stop();
    return true;
}

bool AudioEngine::ChannelSetAttribute(AudioHandle channel, DWORD attribute, float value) {
    if (attribute != kAudioAttributeVolume || std::isnan(value)) return false;
    std::lock_guard<std::mutex> lock(Mutex());
    const auto found = channels_.find(channel);
    if (found == channels_.end()) return false;
    found->second->SetVolume(value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value);
    return true;
}

bool AudioEngine::GetDeviceInfo(DWORD device, AudioDeviceInfo* info) {
    if (!info) return false;
    // The list is read again when the first devices are asked for, as a device listing starts.
    bool refresh = device <= 1;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        refresh = refresh || devices_.empty();
    }
    if (refresh) RefreshDevices();
    std::lock_guard<std::mutex> lock(Mutex());
    if (device >= devices_.size()) return false;
    const OutputDevice& entry = devices_[device];
    info->name = Keep(entry.name);
    info->driver = Keep(entry.driver);
    info->flags = kAudioDeviceEnabled;
    if (device == kAudioDefaultDevice) info->flags |= kAudioDeviceDefault;
    if (initialised_ && outputDevice_ == static_cast<int>(device)) info->flags |= kAudioDeviceInitialised;
    return true;
}

std::optional<AudioEngine::ChannelState> AudioEngine::State(AudioHandle channel) {
    std::lock_guard<std::mutex> lock(Mutex());
    const auto found = channels_.find(channel);
    if (found == channels_.end()) return std::nullopt;
    return ChannelState{found->second->Active(), found->second->Position(), found->second->FirstBufferTicks()};
}

void AudioEngine::Prepare(std::size_t frames, int rate) {
    // Files are read and decoded here, on the output's thread but without the lock: the lock is
    // taken only to see which streams run short and to hand each decoded block over.
    std::vector<std::shared_ptr<Channel>> due;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        for (auto& [handle, channel] : channels_) {
            if (channel->WantsFrames(frames, rate)) due.push_back(channel);
        }
    }
    for (auto& channel : due) {
        // A stream whose restart its caller is decoding right now is left for the next time.
        for (int block = 0; block < 16 && channel->Refill(Mutex(), frames, rate, false); ++block) {
        }
    }
    // A stream freed meanwhile is closed here, without the lock.
}

bool AudioEngine::Mix(float* out, std::size_t frames, int rate, int channels) {
    bool sound = false;
    for (auto& [handle, channel] : channels_) sound |= channel->MixInto(out, frames, rate, channels) > 0;
    return sound;
}
