/*
 * Feeds a WASAPI shared-mode render endpoint from the mixer, event-driven, with a short buffer.
 * Open starts the output's thread, which opens the endpoint in the multithreaded apartment,
 * reports back through an event and then loops in Feed: each wake lets the mixer prepare, then
 * tops up the buffer under the mixer's mutex while running. Kick and Silence, called by the mixer
 * under that mutex, start and stop the client, and Fill converts the float mix into the endpoint's
 * own format. After a quiet spell closed_ is set under the lock, and the thread stops and releases
 * the client.
 */
#include "platform/audio_library/wasapi_output.h"

#include <windows.h>
#include <audioclient.h>
#include <mmdeviceapi.h>
#include <mmreg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/com_scope.h"
#include "platform/unique_handle.h"
#include "platform/audio_library/output_thread.h"

namespace {

enum class SampleFormat { Float32, Int16, Int24, Int32 };

// Requested length of the endpoint buffer: short, for a quick start.
constexpr REFERENCE_TIME kBufferDuration = 200000;  // 20 ms in 100-ns units

class WasapiOutput : public Output {
public:
    explicit WasapiOutput(Mixer& mixer) : mixer_(mixer) {}
    ~WasapiOutput() override { thread_.Stop(); }

    // Opens the endpoint on the output's own thread (in the multithreaded apartment), which then
    // keeps feeding it until the output is destroyed.
    bool Open(const std::wstring& endpointId) {
        UniqueHandle opened(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        if (!opened) return false;
        bool ok = false;
        // endpointId is copied because the thread outlives this call. opened and ok are taken by
        // reference and touched only before SetEvent, after which Open may return.
        const bool started = thread_.Start([&, endpointId](HANDLE quit) {
            ComScope com(COINIT_MULTITHREADED);
            ok = OpenEndpoint(endpointId);
            const bool run = ok;
            SetEvent(opened.get());  // the locals above are gone after this
            if (run) Feed(quit);
            // Runs whether or not the open succeeded, releasing the interfaces on this thread
            // while its COM scope is still alive.
            Release();
        });
        if (!started) return false;
        WaitForSingleObject(opened.get(), INFINITE);
        return ok;
    }

    int Rate() const override { return rate_; }
    int Channels() const override { return channels_; }
    bool Healthy() const override { return healthy_ && !closed_; }
    bool ClosedWhenQuiet() const override { return closed_; }

    bool Kick() override {
        if (!healthy_ || closed_) return false;
        // A running endpoint with only silence queued would make the new sound wait behind it.
        if (running_ && silentFrames_ >= bufferFrames_) Silence();
        // Fill comes before Start, so the endpoint begins with real sound already queued.
        const bool handed = Fill();
        if (!running_ && healthy_) {
            // A failed Start marks the output unhealthy, and the mixer has to open a new one.
            running_ = SUCCEEDED(client_->Start());
            if (!running_) healthy_ = false;
        }
        return handed;
    }

    void Silence() override {
        // Once closed, only the output's own thread touches the client.
        if (!running_ || closed_) return;
        client_->Stop();
        // Reset discards the queued frames; it works only on a stopped client, hence it follows
        // Stop.
        client_->Reset();
        running_ = false;
        silentFrames_ = 0;
    }

private:
    bool OpenEndpoint(const std::wstring& endpointId) {
        ComPtr<IMMDeviceEnumerator> enumerator;
        if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                    __uuidof(IMMDeviceEnumerator), enumerator.PutVoid()))) {
            return false;
        }
        ComPtr<IMMDevice> device;
        // An empty id picks the default console render endpoint.
        const HRESULT found = endpointId.empty()
                                  ? enumerator->GetDefaultAudioEndpoint(eRender, eConsole, device.Put())
                                  : enumerator->GetDevice(endpointId.c_str(), device.Put());
        if (FAILED(found)) return false;
        if (FAILED(device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, client_.PutVoid()))) return false;
        WAVEFORMATEX* mix = nullptr;
        if (FAILED(client_->GetMixFormat(&mix))) return false;
        const bool known = ReadFormat(*mix);
        HRESULT initialised = E_FAIL;
        // The mix format is used unchanged; a format ReadFormat does not handle leaves the output
        // unopened.
        if (known) {
            // In event-callback mode the endpoint signals event_ whenever it wants data.
            // Periodicity 0 is what shared mode requires.
            initialised = client_->Initialize(AUDCLNT_SHAREMODE_SHARED, AUDCLNT_STREAMFLAGS_EVENTCALLBACK,
                                              kBufferDuration, 0, mix, nullptr);
        }
        CoTaskMemFree(mix);
        if (FAILED(initialised)) return false;
        // Auto-reset, so each signal wakes Feed once.
        event_.reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
        if (!event_ || FAILED(client_->SetEventHandle(event_.get()))) return false;
        // The real buffer length in frames, which bounds each Fill and each Prepare.
        if (FAILED(client_->GetBufferSize(&bufferFrames_))) return false;
        if (FAILED(client_->GetService(__uuidof(IAudioRenderClient), render_.PutVoid()))) return false;
        return true;
    }

    bool ReadFormat(const WAVEFORMATEX& format) {
        rate_ = static_cast<int>(format.nSamplesPerSec);
        channels_ = format.nChannels;
        frameBytes_ = format.nBlockAlign;
        WORD tag = format.wFormatTag;
        // 22 bytes is the extension WAVEFORMATEXTENSIBLE adds, so the cast below reads only bytes
        // that are present.
        if (tag == WAVE_FORMAT_EXTENSIBLE && format.cbSize >= 22) {
            const auto& extensible = reinterpret_cast<const WAVEFORMATEXTENSIBLE&>(format);
            // Sub-formats are the plain format tags inside {xxxxxxxx-0000-0010-8000-00AA00389B71}.
            const GUID& sub = extensible.SubFormat;
            static const unsigned char kTail[8] = {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            // For example, the IEEE float sub-format has Data1 3, giving WAVE_FORMAT_IEEE_FLOAT.
            // Any other GUID keeps the extensible tag and is rejected below.
            if (sub.Data2 == 0 && sub.Data3 == 0x10 && memcmp(sub.Data4, kTail, 8) == 0 && sub.Data1 <= 0xFFFF) {
                tag = static_cast<WORD>(sub.Data1);
            }
        }
        if (tag == WAVE_FORMAT_IEEE_FLOAT && format.wBitsPerSample == 32) {
            sampleFormat_ = SampleFormat::Float32;
        } else if (tag == WAVE_FORMAT_PCM && format.wBitsPerSample == 16) {
            sampleFormat_ = SampleFormat::Int16;
        } else if (tag == WAVE_FORMAT_PCM && format.wBitsPerSample == 24) {
            sampleFormat_ = SampleFormat::Int24;
        } else if (tag == WAVE_FORMAT_PCM && format.wBitsPerSample == 32) {
            sampleFormat_ = SampleFormat::Int32;
        } else {
            return false;
        }
        // Convert writes packed samples, so the block must match: 2 channels of 24 bits need 6
        // bytes.
        return rate_ > 0 && channels_ > 0 && frameBytes_ == channels_ * format.wBitsPerSample / 8;
    }

    void Feed(HANDLE quit) {
        const HANDLE waits[] = {quit, event_.get()};
        for (;;) {
            // quit is first in the array, so it wins when both are signalled. The 200 ms timeout
            // keeps the quiet-spell check going while a stopped client signals nothing.
            const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, 200);
            if (woke == WAIT_OBJECT_0) return;
            mixer_.Prepare(bufferFrames_, rate_);  // the most one fill can take
            bool wasRunning = false;
            {
                std::lock_guard<std::mutex> lock(mixer_.Mutex());
                if (!mixer_.QuietSpellOver()) {
                    // Refills only while started and healthy; otherwise the wake serves only the
                    // quiet-spell check.
                    if (running_ && healthy_) Fill();
                    continue;
                }
                // Quiet for long enough: the device is let go. From now on no call of the mixer
                // touches the client (Kick and Silence see closed_ under the lock).
                closed_ = true;
                wasRunning = running_;
                running_ = false;
            }
            // Stop runs outside the lock, and Release then sees running_ false and does not stop
            // the client again.
            if (wasRunning) client_->Stop();
            return;
        }
    }

    // Fills the free part of the endpoint buffer. The mixer's mutex is held.
    bool Fill() {
        UINT32 padding = 0;
        HRESULT status = client_->GetCurrentPadding(&padding);
        if (FAILED(status)) return Fail(status);
        // Free frames are the buffer length minus what the engine still holds; 960 with 400 queued
        // gives 560. Padding above the buffer length yields 0, not a wrapped count.
        const UINT32 frames = bufferFrames_ - std::min(padding, bufferFrames_);
        if (frames == 0) return false;
        BYTE* data = nullptr;
        status = render_->GetBuffer(frames, &data);
        if (FAILED(status)) return Fail(status);
        mixed_.assign(static_cast<std::size_t>(frames) * channels_, 0.0f);
        // Silent frames are still written as zeros; they add to silentFrames_, which lets Kick
        // drop a queue holding nothing but silence.
        if (mixer_.Mix(mixed_.data(), frames, rate_, channels_)) {
            silentFrames_ = 0;
        } else {
            silentFrames_ += frames;
        }
        Convert(data, frames);
        status = render_->ReleaseBuffer(frames, 0);
        if (FAILED(status)) return Fail(status);
        return true;
    }

    bool Fail(HRESULT) {
        // The endpoint is gone or broken: stop using it; the next initialisation opens it again.
        healthy_ = false;
        return false;
    }

    void Convert(BYTE* data, UINT32 frames) const {
        const std::size_t samples = static_cast<std::size_t>(frames) * channels_;
        for (std::size_t i = 0; i < samples; ++i) {
            // Clamped so that integer scaling stays in range; 1.2 becomes 1.0, which is 32767 in
            // 16 bits.
            const float v = std::clamp(mixed_[i], -1.0f, 1.0f);
            switch (sampleFormat_) {
                case SampleFormat::Float32:
                    memcpy(data + i * 4, &v, 4);
                    break;
                case SampleFormat::Int16: {
                    const auto s = static_cast<std::int16_t>(std::lrint(v * 32767.0f));
                    memcpy(data + i * 2, &s, 2);
                    break;
                }
                case SampleFormat::Int24: {
                    // The low three bytes are stored little-endian; -1.0 gives -8388607, written
                    // as bytes 01 00 80.
                    const auto s = static_cast<std::int32_t>(std::lrint(v * 8388607.0f));
                    data[i * 3] = static_cast<BYTE>(s);
                    data[i * 3 + 1] = static_cast<BYTE>(s >> 8);
                    data[i * 3 + 2] = static_cast<BYTE>(s >> 16);
                    break;
                }
                case SampleFormat::Int32: {
                    // Scaled in double because float rounds 2147483647 up past the int32 range;
                    // 1.0 gives exactly 2147483647.
                    const auto s = static_cast<std::int32_t>(std::llrint(static_cast<double>(v) * 2147483647.0));
                    memcpy(data + i * 4, &s, 4);
                    break;
                }
            }
        }
    }

    void Release() {
        if (client_ && running_) client_->Stop();
        render_.Reset();
        client_.Reset();
    }

    Mixer& mixer_;
    ComPtr<IAudioClient> client_;
    ComPtr<IAudioRenderClient> render_;
    UniqueHandle event_;
    UINT32 bufferFrames_ = 0;
    int rate_ = 0;
    int channels_ = 0;
    int frameBytes_ = 0;
    SampleFormat sampleFormat_ = SampleFormat::Float32;
    bool running_ = false;
    // Cleared by any failed endpoint call and never set again.
    bool healthy_ = true;
    bool closed_ = false;  // let go after a quiet spell
    UINT32 silentFrames_ = 0;  // frames of silence written since the last sound
    std::vector<float> mixed_;
    OutputThread thread_;
};

}  // namespace

// Null when the thread cannot start or the endpoint cannot be opened in a handled format.
std::unique_ptr<Output> OpenWasapiOutput(Mixer& mixer, const std::wstring& endpointId) {
    auto output = std::make_unique<WasapiOutput>(mixer);
    if (!output->Open(endpointId)) return nullptr;
    return output;
}
