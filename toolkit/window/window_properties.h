// Window properties of toolkit windows: named per-window values that code holding only a window
// handle can read (SetPropA, GetPropA). A property that was never set reads 0; the toolkit never
// removes one, it writes 0 to clear it.
//
// The state itself lives in the LayeredWindow object and its record: the device-context,
// procedure and cursor properties are mirrors written for readers, never read back to call a
// procedure, delete a handle or install a cursor. Numbers read from a property (record numbers,
// shadow entries) are range-checked by their readers.
#pragma once

#include <windows.h>

#include <cstdint>
#include <type_traits>

namespace toolkit {

// Toolkit windows.
inline constexpr char kPropRecordNumber[] = "Fc_lbID";       // 1-based LayeredWindowList record
inline constexpr char kPropOldProcedure[] = "Fc_hProc";      // mirror of OldWindowProc
inline constexpr char kPropToolkitWindow[] = "CK_Fcck";      // 1: a toolkit window keeping attached windows
inline constexpr char kPropLayered[] = "FC_Jytm";            // 1: put on screen with UpdateLayeredWindow
inline constexpr char kPropWindowCursor[] = "Ck_YGbzz";      // mirror of the window's cursor
inline constexpr char kPropClipBorder[] = "CK_bkdkd";        // border width of the rounded clip
inline constexpr char kPropClipCorner[] = "Ck_tmyjd";        // corner size of the rounded clip
inline constexpr char kPropPictureDC[] = "Fcsx_bjcj";        // mirror of PictureDC
inline constexpr char kPropCompositeDC[] = "Fcsx_gycj";      // mirror of CompositeDC
inline constexpr char kPropFirstShown[] = "Fc_Ckscxswc";     // 1: shown for the first time
inline constexpr char kPropShowEffectPlayed[] = "Ck_Txyzr";  // 1: the show effect has played
inline constexpr char kPropFadeRunning[] = "Fc_Bjjbz";       // 1: a background cross-fade runs
inline constexpr char kPropFadeDC[] = "Fc_Jbcj";             // mirror of FadeDC
inline constexpr char kPropFadeAlpha[] = "Fc_Jbtmd";         // alpha of the new background in a fade
inline constexpr char kPropPresenting[] = "Fc_Gxzy";         // 1: a control is being presented
inline constexpr char kPropEmbeddedChild[] = "Fc_Cjwzj";     // 1: an embedded child window
inline constexpr char kPropEmbeddingParent[] = "Fc_Fjb";     // an embedded child's top-level window
inline constexpr char kPropHiddenByProgram[] = "Fc_Ckmqyc";  // embedded child hidden by the program
inline constexpr char kPropSubmenuOwner[] = "Cd_Fckjb";      // a sub-menu's owning menu window
// Read but never written by this program: another window system's record number and resize flag.
inline constexpr char kPropForeignRecord[] = "Hw_lbID";
inline constexpr char kPropForeignResize[] = "Hw_FuID";
inline constexpr char kPropScrollBars[] = "Kjsx_bkk";

// Shadow windows (class "FCckyy") and their owners.
inline constexpr char kPropShadowOfOwner[] = "Yyck_yyWxck";  // on the owner: its shadow window
inline constexpr char kPropShadowEntry[] = "Yyck_bkID";      // 1-based ShadowList entry
inline constexpr char kPropShadowOwner[] = "Yyck_yyfck";     // the shadow's owner
inline constexpr char kPropShadowWidth[] = "Yyck_yykd";      // shadow width in pixels
inline constexpr char kPropShadowCorner[] = "Yyck_yyysd";    // corner size of the owner's outline

inline std::intptr_t GetPropValue(HWND window, const char* name) {
    return window ? reinterpret_cast<std::intptr_t>(GetPropA(window, name)) : 0;
}
inline int GetPropInt(HWND window, const char* name) {
    return static_cast<int>(GetPropValue(window, name));
}
inline HWND GetPropWindow(HWND window, const char* name) {
    return reinterpret_cast<HWND>(GetPropValue(window, name));
}
inline void SetPropValue(HWND window, const char* name, std::intptr_t value) {
    if (window) SetPropA(window, name, reinterpret_cast<HANDLE>(value));
}
template <class H>
requires std::is_pointer_v<H>
void SetPropValue(HWND window, const char* name, H handle) {
    SetPropValue(window, name, reinterpret_cast<std::intptr_t>(handle));
}

}  // namespace toolkit
