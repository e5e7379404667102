/*
 * Holds the toolkit's module state in one function-local static object, which InitToolkit fills
 * once and Toolkit() hands out read-only afterwards. InitToolkit must run before
 * RegisterWindowClass is used, because every class registered takes Toolkit().ToolkitIcon as its
 * icon; InitToolkit itself registers the shadow class only after that icon is stored. ProgramIcon
 * is separate: it loads the program's icon group lazily on its first call and keeps both sizes for
 * the life of the process.
 */
#include "toolkit/window/toolkit_startup.h"

#include "drawing/gdiplus_api.h"
#include "embedded/startup_artwork.h"
#include "toolkit/window/shadow_window.h"

namespace toolkit {
namespace {

// The UniqueIcon members own the icon handles, while resources holds only the raw HICON copied
// from toolkitIcon, so that raw handle stays valid only while toolkitIcon is not reset.
struct Module {
    ToolkitResources resources;
    UniqueIcon toolkitIcon;
    UniqueIcon programSmallIcon;
    UniqueIcon programBigIcon;
    bool programIconsLoaded = false;
    bool started = false;
};

// Constructed on the first call and never destroyed before the process ends, so every reference
// handed out stays valid.
Module& State() {
    static Module module;
    return module;
}

constexpr WORD kProgramIconId = 0x81;
constexpr char kProgramIconName[] = "DEFAULT_ICON";

// Copies the embedded span into an owned byte vector, which is the form the strip loader takes.
drawing::Bytes ToBytes(std::span<const std::uint8_t> data) {
    return drawing::Bytes(data.begin(), data.end());
}

// One image of the program's icon group resource, made from the image in the group that suits
// the size best.
UniqueIcon LoadGroupIcon(HMODULE module, const char* group, int size) {
    // Each step returns an empty icon when it fails: group not found, group not loadable, no
    // matching image, or image data unreadable.
    HRSRC found = FindResourceA(module, group, RT_GROUP_ICON);
    if (!found) return UniqueIcon();
    HGLOBAL loaded = LoadResource(module, found);
    auto* directory = static_cast<PBYTE>(loaded ? LockResource(loaded) : nullptr);
    if (!directory) return UniqueIcon();
    // Picks, from the group directory, the ID of the image that best suits a size-by-size icon;
    // TRUE selects icons rather than cursors, and 0 means no match.
    const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
    if (id == 0) return UniqueIcon();
    HRSRC image = FindResourceA(module, MAKEINTRESOURCEA(id), RT_ICON);
    HGLOBAL imageData = image ? LoadResource(module, image) : nullptr;
    auto* bits = static_cast<PBYTE>(imageData ? LockResource(imageData) : nullptr);
    if (!bits) return UniqueIcon();
    return UniqueIcon(
        CreateIconFromResourceEx(bits, SizeofResource(module, image), TRUE, 0x30000, 0, 0, LR_DEFAULTCOLOR));
}

}  // namespace

FontRecord MakeFontRecord(std::string face, int textColour, int glowColour, int size, int style, int glowOn,
                          int glowBlur) {
    return FontRecord{std::move(face), size, style, textColour, glowOn, glowColour, glowBlur};
}

HINSTANCE ProgramModule() {
    return GetModuleHandleA(nullptr);
}

void InitToolkit() {
    Module& state = State();
    // The flag is set before any work is done, so a second call returns at once even if a step of
    // the first one failed.
    if (state.started) return;
    state.started = true;
    ToolkitResources& r = state.resources;

    drawing::StartGdiplus();
    r.ForwardedMessageList.clear();

    HINSTANCE module = ProgramModule();
    // The numbered resource is tried first and the named one only when it fails; both are loaded
    // at 16 x 16.
    state.toolkitIcon.reset(
        static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(kProgramIconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR)));
    if (!state.toolkitIcon) {
        state.toolkitIcon.reset(
            static_cast<HICON>(LoadImageA(module, kProgramIconName, IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR)));
    }
    r.ToolkitIcon = state.toolkitIcon.get();

    // System cursors are shared: they are never destroyed.
    r.HandCursor = LoadCursorA(nullptr, IDC_HAND);
    r.SizeWECursor = LoadCursorA(nullptr, IDC_SIZEWE);
    r.IBeamCursor = LoadCursorA(nullptr, IDC_IBEAM);

    r.CheckGlyphStrip.Load(ToBytes(embedded::CheckStrip()));
    r.OptionGlyphStrip.Load(ToBytes(embedded::OptionStrip()), 0x7F007F);

    // This runs after ToolkitIcon is set, because RegisterWindowClass reads that field for the
    // class icon.
    RegisterWindowClass(kShadowClassName, ShadowWindowProc);

    // The three vectors are parallel by index, so this single index 0 is one entry: this font for
    // kind 0 and a null host.
    r.DefaultFontList = {MakeFontRecord("宋体", 0x000000, 0xFFFFFF, 12, 0, 0, 4)};
    r.DefaultFontKinds = {0};
    r.DefaultFontHosts = {nullptr};
}

bool ToolkitStarted() {
    return State().started;
}

const ToolkitResources& Toolkit() {
    return State().resources;
}

bool RegisterWindowClass(const std::string& className, WNDPROC procedure) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hInstance = ProgramModule();
    wc.hIcon = Toolkit().ToolkitIcon;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour index plus 1 is the Win32 form for using that system colour as the class
    // background brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszMenuName = "";
    wc.lpszClassName = className.c_str();
    return RegisterClassExA(&wc) != 0;
}

void UnregisterWindowClass(const std::string& className) {
    UnregisterClassA(className.c_str(), ProgramModule());
}

HICON ProgramIcon(int size) {
    Module& state = State();
    // The flag is set before loading, so a failed load is never retried and its size keeps
    // answering null.
    if (!state.programIconsLoaded) {
        state.programIconsLoaded = true;
        HMODULE module = ProgramModule();
        // Both sizes come from the same group: the numbered one when it exists, otherwise the
        // named one.
        const bool numbered = FindResourceA(module, MAKEINTRESOURCEA(kProgramIconId), RT_GROUP_ICON);
        const char* group = numbered ? MAKEINTRESOURCEA(kProgramIconId) : kProgramIconName;
        state.programSmallIcon = LoadGroupIcon(module, group, 16);
        state.programBigIcon = LoadGroupIcon(module, group, 32);
    }
    // Example: a size of 20 gets the 32 x 32 icon, while 16 or anything below gets the 16 x 16
    // one.
    return size <= 16 ? state.programSmallIcon.get() : state.programBigIcon.get();
}

}  // namespace toolkit
