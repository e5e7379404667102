/*
 * Loads the audio library from a given path, resolves nine named exports into a table of function
 * pointers, and forwards each wrapper call through that table. Load and LoadVerified both unload
 * first. Bind stores the module and the table together only when every name resolves, so a loaded
 * module always has a full table. Unload clears both, and afterwards every wrapper returns 0 or
 * FALSE without calling anything.
 */
#include "app/audio_library.h"

#include "platform/system_library.h"
#include "platform/unique_handle.h"

namespace {

template <typename Fn>
bool BindOne(HMODULE module, const char* name, Fn& fn) {
    // The cast through void* turns the FARPROC into the exact pointer type; a missing name leaves
    // fn null.
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return fn != nullptr;
}

}  // namespace

AudioLibrary::~AudioLibrary() { Unload(); }

bool AudioLibrary::Bind(HMODULE module) {
    // Binding into a local table means a partial failure never touches fn_.
    Functions fn;
    // The && chain stops at the first missing name, so later entries stay null; the whole local
    // table is then discarded.
    const bool all = BindOne(module, "BASS_Init", fn.init) && BindOne(module, "BASS_Free", fn.free) &&
                     BindOne(module, "BASS_PluginLoad", fn.pluginLoad) &&
                     BindOne(module, "BASS_StreamCreateFile", fn.streamCreateFile) &&
                     BindOne(module, "BASS_StreamFree", fn.streamFree) &&
                     BindOne(module, "BASS_ChannelPlay", fn.channelPlay) &&
                     BindOne(module, "BASS_ChannelStop", fn.channelStop) &&
                     BindOne(module, "BASS_ChannelSetAttribute", fn.channelSetAttribute) &&
                     BindOne(module, "BASS_GetDeviceInfo", fn.getDeviceInfo);
    // On failure module_ is not set, so the caller still owns the module and must free it.
    if (!all) return false;
    module_ = module;
    fn_ = fn;
    return true;
}

bool AudioLibrary::Load(const std::string& path) {
    // Unloading first means a failed load leaves nothing loaded rather than the previous library.
    Unload();
    // The libraries it imports come from the system folder only, never from the library's own
    // folder (the temporary folder anyone can write to), the program's or the current folder.
    HMODULE module = LoadLibraryWithSystemImports(path);
    if (!module) return false;
    if (!Bind(module)) {
        // Bind did not keep the module, so it is released here; otherwise it would stay loaded
        // with no owner.
        FreeLibrary(module);
        return false;
    }
    return true;
}

bool AudioLibrary::LoadVerified(const std::string& path, std::string_view image) {
    Unload();
    // Readers may share the file; nobody may write, rename or delete it while we hold it.
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    // A size mismatch rejects the file before any read, e.g. a 5-byte file against a 6-byte image.
    if (!GetFileSizeEx(file.get(), &size) || static_cast<std::uint64_t>(size.QuadPart) != image.size()) {
        return false;
    }
    std::string bytes(image.size(), '\0');
    DWORD got = 0;
    // A single ReadFile must return every byte; a short read counts as failure and is not retried.
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size() ||
        bytes != image) {
        return false;
    }
    // The file handle stays in scope until Load returns, so its share mode, which denies writes,
    // still covers the load.
    return Load(path);
}

void AudioLibrary::Unload() {
    // The module is freed before the table is cleared; the cleared table then makes every wrapper
    // fail quietly.
    if (module_) FreeLibrary(module_);
    module_ = nullptr;
    fn_ = Functions{};
}

BOOL AudioLibrary::Init(int device, DWORD frequency, DWORD flags, HWND window, const GUID* clsid) const {
    // This null check is the quiet-failure path; since Bind stores all pointers or none, it is
    // null only when nothing is loaded.
    return fn_.init ? fn_.init(device, frequency, flags, window, clsid) : FALSE;
}

BOOL AudioLibrary::Free() const { return fn_.free ? fn_.free() : FALSE; }

AudioHandle AudioLibrary::PluginLoad(const std::string& file, DWORD flags) const {
    return fn_.pluginLoad ? fn_.pluginLoad(file.c_str(), flags) : 0;
}

AudioHandle AudioLibrary::StreamCreateFile(BOOL memory, const std::string& file, std::uint64_t offset,
                                           std::uint64_t length, DWORD flags) const {
    return fn_.streamCreateFile ? fn_.streamCreateFile(memory, file.c_str(), offset, length, flags) : 0;
}

BOOL AudioLibrary::StreamFree(AudioHandle stream) const { return fn_.streamFree ? fn_.streamFree(stream) : FALSE; }

BOOL AudioLibrary::ChannelPlay(AudioHandle channel, BOOL restart) const {
    return fn_.channelPlay ? fn_.channelPlay(channel, restart) : FALSE;
}

BOOL AudioLibrary::ChannelStop(AudioHandle channel) const {
    return fn_.channelStop ? fn_.channelStop(channel) : FALSE;
}

BOOL AudioLibrary::ChannelSetAttribute(AudioHandle channel, DWORD attribute, float value) const {
    return fn_.channelSetAttribute ? fn_.channelSetAttribute(channel, attribute, value) : FALSE;
}

BOOL AudioLibrary::GetDeviceInfo(DWORD device, AudioDeviceInfo* info) const {
    return fn_.getDeviceInfo ? fn_.getDeviceInfo(device, info) : FALSE;
}
