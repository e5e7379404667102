// A fresh run folder with the recording audio library, the main form and the main window made in
// it as the program makes them at start (the first-run flag and the Run value under a key of the
// test's own).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/main_form.h"
#include "app/main_window.h"
#include "app/playback.h"
#include "platform/unique_handle.h"
#include "tests/app/app_test_support.h"
#include "tests/support/test_support.h"
#include "toolkit/window/layered_output.h"

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture();
    ~MainWindowFixture() override;
    void SetUp() override;

    // Runs the form's creation as the program does (the created event sets the main window up)
    // and the rest of the start; show: the form is shown and painted as well, which brings the
    // rest of the start. The audio calls made so far are dropped.
    void Start(bool show = true);
    // The board window's picture as composed (775 x 490, 0xAARRGGBB premultiplied).
    toolkit::DibSurface Capture();
    // A file in the run folder, with content.
    std::string MakeFile(const std::string& relative, const std::string& content = "sound");
    // The centre of slot k in the window's client coordinates.
    static POINT SlotCentre(int slot);
    // Sends a left click (press and release) at a client point of the main window.
    void ClickAt(POINT point);
    // Dispatches the thread's messages for a while.
    static void Settle(DWORD ms = 100);
    // The settings file held open for reading alone, as another program may hold it: it reads,
    // but cannot be written, replaced or deleted while the handle lives.
    UniqueHandle HoldSettings() const;

    sbtest::TempFolder root;
    std::string settings;
    // The first-run flag's key, empty at the start of each case.
    sbtest::TestRegistryKey testKey{"main_window"};
    std::string flagKey = testKey.Path();
    // The Run value's key the main window uses (below flagKey, gone with it).
    std::string autostartKey;
    RecordingAudioLibrary recorder;
    Playback playback{recorder.Library(), root.Path()};
    MainForm form;
    std::optional<BoardWindow> board;
};

// The main window in front, driven with the display's own pointer and keyboard (xdotool); the
// pointer is parked away from the window after each test.
class MainWindowDisplayFixture : public MainWindowFixture {
protected:
    void TearDown() override;
    // Start() with the form brought to the front; fails the case (fatally) when it never gets
    // there within the time (TestTime).
    void StartInFront();
    // The xdotool words that put the pointer on a client point of the main window.
    static std::string At(POINT p);
    // Runs xdotool with the words; false when it could not run.
    static bool Run(const std::string& words);
};
