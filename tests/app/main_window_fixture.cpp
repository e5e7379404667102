/*
 * Builds a temporary root holding a settings folder and a Music folder, and starts a main window
 * on it. Start makes the board and its form. It either finishes the start directly without showing
 * the window, or shows it and waits for the first paint and the finished start. Both paths then
 * drop the audio calls recorded so far, so a test sees only its own. The display variant drives
 * the real display with xdotool, brings the window to the front first and parks the pointer
 * afterwards.
 */
#include "tests/app/main_window_fixture.h"

#include "app/settings.h"
#include "drawing/gdiplus_api.h"
#include "platform/files.h"
#include "tests/support/display_pointer.h"
#include "tests/support/gui_support.h"
#include "toolkit/window/toolkit_startup.h"

MainWindowFixture::MainWindowFixture()
    : settings(SettingsFilePath(root.Path())), autostartKey(flagKey + "\\Run") {
    CreateSettingsFolder(root.Path());
    CreateFolder(root / "Music");
}

MainWindowFixture::~MainWindowFixture() {
    // Destroys the board ahead of every other member, since it was built from playback and the
    // fixture's keys.
    board.reset();
}

void MainWindowFixture::SetUp() {
    // A failed GDI+ start ends SetUp at once through the assertion.
    ASSERT_TRUE(drawing::StartGdiplus());
    toolkit::InitToolkit();
}

void MainWindowFixture::Start(bool show) {
    board.emplace(playback, flagKey, autostartKey);
    ASSERT_TRUE(form.Create([this](MainForm& created) { board->OnMainWindowCreated(created); }));
    if (!show) {
        // The rest of the start, which the first paint would bring.
        board->FinishStart();
        recorder.TakeCalls();
        return;
    }
    form.Window().SetVisible(true);
    // A non-null picture DC means the window has been painted once.
    ASSERT_TRUE(sbtest::PumpMessagesUntil([this] { return board->MainWindow.GetPictureDC() != nullptr; }, 5000));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([this] { return board->StartFinished(); }, 5000))
        << "the rest of the start follows the first paint";
    Settle(150);
    recorder.TakeCalls();
}

toolkit::DibSurface MainWindowFixture::Capture() {
    // Draws the main window's composite into a new 775 by 490 DIB surface.
    toolkit::DibSurface capture = toolkit::DibSurface::Create(775, 490);
    board->MainWindow.CopyCompositeTo(capture.GetHDC());
    return capture;
}

std::string MainWindowFixture::MakeFile(const std::string& relative, const std::string& content) {
    const std::string path = root / relative;
    EXPECT_TRUE(WriteWholeFile(path, content)) << path;
    return path;
}

POINT MainWindowFixture::SlotCentre(int slot) {
    const POINT place = SlotPlaceOnPage(slot);
    // The centre is the page origin plus the slot's place plus half a slot. For a slot 80 by 60,
    // for example, 40 and 30 are added.
    return {kPageOrigin.x + place.x + kSlotSize.cx / 2, kPageOrigin.y + place.y + kSlotSize.cy / 2};
}

void MainWindowFixture::ClickAt(POINT point) {
    const LPARAM at = MAKELPARAM(point.x, point.y);
    const HWND window = form.Handle();
    // These messages are sent, not posted, so the form handles the whole click before ClickAt
    // returns, without going through the display. The move comes first so the hover state matches
    // the press.
    SendMessageA(window, WM_MOUSEMOVE, 0, at);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(window, WM_LBUTTONUP, 0, at);
}

void MainWindowFixture::Settle(DWORD ms) {
    // The predicate is never true, so this always pumps for the full ms.
    sbtest::PumpMessagesUntil([] { return false; }, ms);
}

UniqueHandle MainWindowFixture::HoldSettings() const {
    UniqueHandle held(
        CreateFileA(settings.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(held) << settings;
    return held;
}

void MainWindowDisplayFixture::TearDown() {
    // Parks the pointer so the next test does not begin with it over a window.
    sbtest::ParkPointer();
    Settle(200);
}

void MainWindowDisplayFixture::StartInFront() {
    ASSERT_NO_FATAL_FAILURE(Start());
    const HWND window = form.Handle();
    SetForegroundWindow(window);
    // On a busy machine the window reaches the front (and the display's input) a while later. In
    // front: the active window, and the one the display's pointer finds over its middle.
    const POINT middle{(kMainFormBounds.left + kMainFormBounds.right) / 2,
                       (kMainFormBounds.top + kMainFormBounds.bottom) / 2};
    HWND foreground = nullptr, underMiddle = nullptr;
    // Both windows are stored on each pass, so the failure message shows the last ones seen.
    const bool inFront = sbtest::PumpMessagesUntil(
        [&] {
            foreground = GetForegroundWindow();
            underMiddle = WindowFromPoint(middle);
            return foreground == window && underMiddle && GetAncestor(underMiddle, GA_ROOT) == window;
        },
        5000);
    ASSERT_TRUE(inFront) << "the main window never came to the front, so the display's pointer and keys would "
                            "reach another window; the active window is "
                         << foreground << " and the one over the main window's middle " << underMiddle
                         << ", the main window " << window;
    Settle(150);
}

std::string MainWindowDisplayFixture::At(POINT p) {
    // Turns a window-relative point into xdotool words. For example, 10, 20 becomes " mousemove"
    // followed by the bounds' left + 10 and top + 20. The leading space lets several calls be
    // joined.
    return " mousemove " + std::to_string(kMainFormBounds.left + p.x) + " " + std::to_string(kMainFormBounds.top + p.y);
}

bool MainWindowDisplayFixture::Run(const std::string& words) {
    return sbtest::StartHostProgram("/usr/bin/xdotool" + words);
}
