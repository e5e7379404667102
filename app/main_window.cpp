#include "app/main_window.h"

#include <span>
#include <utility>

#include "app/ini_key.h"
#include "app/main_form.h"
#include "app/playback.h"
#include "app/settings.h"
#include "app/web_addresses.h"
#include "drawing/decoded_image_cache.h"
#include "embedded/app_artwork.h"
#include "platform/files.h"
#include "platform/guarded_files.h"
#include "platform/ini.h"
#include "platform/ini_reads.h"
#include "platform/startup_timeline.h"
#include "toolkit/window/user_notice.h"

namespace {

drawing::Bytes ToBytes(std::span<const std::uint8_t> data) { return drawing::Bytes(data.begin(), data.end()); }

// The version text of the bottom bar.
constexpr char kVersionText[] = "版本号： v3.1";
constexpr char kVolumeText[] = "音量：";
constexpr char kStopText[] = "停止";

struct TabPictures {
    std::span<const std::uint8_t> (*normal)();
    std::span<const std::uint8_t> (*highlight)();
};
constexpr std::array<TabPictures, kTabCount> kTabPictures{{
    {embedded::BoardTabNormal, embedded::BoardTabHighlight},
    {embedded::KeySearchTabNormal, embedded::KeySearchTabHighlight},
    {embedded::SoftwareTabNormal, embedded::SoftwareTabHighlight},
    {embedded::QuestionsTabNormal, embedded::QuestionsTabHighlight},
    {embedded::AboutTabNormal, embedded::AboutTabHighlight},
    {embedded::OptionsTabNormal, embedded::OptionsTabHighlight},
}};

}  // namespace

const std::array<const char*, kBuiltInEffectCount> kBuiltInEffects{
    "非诚勿扰灯", "DJ搓碟",   "鄙视",     "超萌MM",   "春节序曲", "打雷闪电", "赌神出场", "多人笑声", "防空警报",
    "非诚勿扰男", "牵手成功", "牵手失败", "关机音乐", "欢呼掌声", "欢乐斗地主", "激烈掌声", "激情战歌", "警车开道",
    "狙击枪",     "开场片头", "男人贱笑", "枪战",     "敲门声",   "亲嘴",     "拳皇PK",   "王者荣耀", "乌鸦飞过",
    "心跳声音",   "新闻联播", "婴儿哭声", "婴儿笑声", "幽默风趣", "贼拉拉的爱你", "这,就是爱", "石榴客笑", "做人厚道",
};

POINT SlotPlaceOnPage(int slot) {
    const int index = slot - 1;
    return {kSlotColumnLefts[static_cast<std::size_t>(index / kSlotRows)], 50 + 39 * (index % kSlotRows)};
}

BoardWindow::BoardWindow(Playback& playback, std::string firstRunFlagKey, std::string autostartKey)
    : playback_(playback),
      hotkeys_(*this, playback),
      scan_(*this, playback, std::move(firstRunFlagKey)),
      slotEditor_(*this, playback, hotkeys_, [this] { return MainWindowHandle; }),
      autostart_(std::move(autostartKey)) {}

BoardWindow::~BoardWindow() {
    // The device box outlives the notice's members: a list going with it calls nothing of this.
    DeviceCombo.SetListGoneHandler({});
}

std::array<toolkit::LayeredButton*, kTabCount> BoardWindow::Tabs() {
    return {&BoardTab, &KeySearchTab, &SoftwareTab, &QuestionsTab, &AboutTab, &OptionsTab};
}

std::array<toolkit::LayeredPictureBox*, kTabCount> BoardWindow::PagesInTabOrder() {
    return {&BoardPage, &KeySearchPage, &SoftwarePage, &QuestionsPage, &AboutPage, &OptionsPage};
}

void BoardWindow::DecodeFirstPictureAhead() {
    // In the order the set-up and the first paint ask for them. The window's and the board page's
    // pictures are blended from surfaces of their own: those are made there too.
    std::vector<drawing::DecodedImageCache::AheadRequest> pictures{
        {embedded::MainWindowPicture(), true}, {embedded::SlotState0()}, {embedded::SlotState1()},
        {embedded::SlotState2()},              {embedded::SlotState3()}};
    for (const TabPictures& tab : kTabPictures) {
        pictures.push_back({tab.normal()});
        pictures.push_back({tab.highlight()});
    }
    pictures.push_back({embedded::BoardPagePicture(), true});
    drawing::DecodedImageCache::DecodeAhead(std::move(pictures));
}

void BoardWindow::OnMainWindowCreated(MainForm& form, std::function<void()> prepareAudio) {
    form_ = &form;
    form.Browser().SetVisible(false);
    // Built hidden: each control, the title buttons of the take-over too, paints once, when the
    // window is first painted.
    MainWindow.DeferControlPaintsUntilShown();
    TakeOverForm(form.Handle());
    MainWindowHandle = MainWindow.GetHostWindow();
    MarkStartupStep("main form taken over");

    const std::string& folder = playback_.ProgramFolder();
    SettingsPath = SettingsFilePath(folder);
    SettingsCopyPath = folder + "config\\config2.dat";
    WriteBuiltInEffectPaths(folder);
    MarkStartupStep("built-in effect paths written");
    KeepSettingsSnapshot();
    MarkStartupStep("settings snapshot kept");

    SlotSkin.Load(ToBytes(embedded::SlotState0()), ToBytes(embedded::SlotState1()), ToBytes(embedded::SlotState2()),
                  ToBytes(embedded::SlotState3()));
    CreateTabs();
    CreateBottomBar();
    MarkStartupStep("tabs and bottom bar created");
    CreatePages();
    MarkStartupStep("page panels created");
    CreateSlots();
    MarkStartupStep("slots created");

    ShowBoardPage();
    MarkStartupStep("board page shown");
    startStage_ = 0;
    prepareAudio_ = std::move(prepareAudio);
    // A play asked for before the preparation starts waits for it as well.
    if (prepareAudio_) playback_.ExpectPreparation();
    WireMainWindowEvents();
    MarkStartupStep("events wired, settings loaded");
    afterFirstPaint_ = CallAfterPaints([this] { RunStartStage(); });
}

void BoardWindow::FinishStart() {
    while (RunStartStage()) {
    }
}

bool BoardWindow::RunStartStage() {
    afterFirstPaint_.Reset();
    // Each stage's time, for the start-up timeline of a timed build.
    static constexpr const char* kStageNames[kStartStages] = {
        "stage: slot looks",          "stage: tray menu window",      "stage: tray icon handed over",
        "stage: keyboard hook",       "stage: audio preparation",     "stage: tray menu items 1",
        "stage: tray menu items 2",   "stage: tray menu items 3",     "stage: tray menu items 4",
        "stage: options page",        "stage: about page",            "stage: key search boxes",
        "stage: key result list",     "stage: key result columns",    "stage: options page settings"};
    if (startStage_ < kStartStages) MarkStartupStep(kStageBeginMark);
    const int stage = startStage_;
    switch (startStage_++) {
        case 0:
            // The slots' hot and pressed looks painted once, unseen, before the first hover can
            // ask for them: the slots share one skin and size, so the skin's states drawn for one
            // are kept for all.
            BoardSlots.front().PaintLooksAhead();
            break;
        case 1:
            // The menu's window first: the main window holds the first window-list entry, the menu
            // the next. The tray icon's events pop the menu (the rest of the start finished first).
            CreateTrayMenu();
            break;
        case 2:
            // The shell takes the icon on a thread of its own: its tray makes a window for it
            // meanwhile, which would hold this thread for tens of milliseconds.
            if (form_) {
                form_->Tray().SetInBackground(
                    std::string_view(reinterpret_cast<const char*>(embedded::TrayIconPicture().data()),
                                     embedded::TrayIconPicture().size()),
                    kProductName);
            }
            break;
        case 3:
            // The hook's thread and the tray icon's library come before the audio preparation,
            // whose loading of libraries on its own thread would hold them back (the system loads
            // one library at a time and starts no thread meanwhile).
            InstallKeyboardHook();
            break;
        case 4:
            if (std::function<void()> prepare = std::exchange(prepareAudio_, {})) {
                playback_.PrepareAhead(std::move(prepare), [window = MainWindowHandle] {
                    PostMessageA(window, kAudioPreparedMessage, 0, 0);
                });
            }
            break;
        case 5:
        case 6:
        case 7:
        case 8:
            // Each item lays the menu out and sizes its window anew: a few at a time.
            AddTrayMenuItems(3);
            break;
        // The hidden pages' controls come last, as the slots' IDs stay the same whenever they come;
        // the key search page's in three parts, its list alone in one.
        case 9:
            CreateOptionsPage();
            break;
        case 10:
            CreateAboutPage();
            break;
        case 11:
            CreateKeySearchBoxes();
            break;
        case 12:
            CreateKeyResultList();
            break;
        case 13:
            AddKeyResultColumns();
            WirePageEvents();
            break;
        case 14:
            LoadOptionsPageSettings(*this, playback_);
            break;
        default:
            startStage_ = kStartStages;
            return false;
    }
    MarkStartupStep(kStageNames[stage]);
    if (startStage_ < kStartStages) afterFirstPaint_ = CallAfterPaints([this] { RunStartStage(); });
    return true;
}

void BoardWindow::OnAudioPrepared() {
    // Anyone can post the message: before the work is done it would end the hold of plays early
    // (or wait here for the work).
    if (!playback_.PreparationWorkDone()) return;
    playback_.FinishPreparation([this] {
        // The device list is filled once, with the listing the preparation made: here once the
        // options page's settings are loaded, else by their stage, which is still to come. The
        // held-back plays go to the stored device either way.
        if (StartFinished()) {
            LoadDeviceSettings(*this, playback_);
        } else {
            LoadCurrentDevice(playback_);
        }
    });
}

void BoardWindow::TellUser(const char* text) {
    pendingNotice_ = text;
    notice_ = CallAfterPaints([this] { ShowPendingNotice(); });
}

void BoardWindow::ShowPendingNotice() {
    // A device list that a pick closes plays its close effect, whose paced frames run this call:
    // the box would open over the half-closed list and leave the list taking input under it.
    if (DeviceCombo.ListOnScreen()) return;
    if (const char* text = std::exchange(pendingNotice_, nullptr)) toolkit::ShowUserNotice(text, MainWindowHandle);
}

void BoardWindow::TakeOverForm(HWND form) {
    toolkit::AdoptOptions options;
    options.backgroundPicture = ToBytes(embedded::MainWindowPicture());
    options.backgroundMode = 3;
    options.layered = 0;
    options.bordered = 0;
    options.borderColor = 0xC06000;
    options.showEffect = 0;
    options.closeEffect = 0;
    options.titleButtonFlags = 8 | 4 | 1;  // menu, minimise, close
    options.titleButtonStyle = 1;
    options.frameCornerSize = 28;
    MainWindow.AdoptTopLevelWindow(form, options);
}

void BoardWindow::WriteBuiltInEffectPaths(const std::string& programFolder) {
    // Each drive's kind is asked once for the whole list (the stored paths mostly share one drive).
    LocalDrivePaths localDrives;
    // The section is read once for all the names (each name's key is its own: a write below never
    // changes what a later name reads).
    const IniSectionReads storedPaths(SettingsPath, kSectionFilePath);
    for (const char* name : kBuiltInEffects) {
        const std::string key = IniKeyFor(name);
        const std::string stored = storedPaths.Read(key);
        // A path off this machine's drives (a network share, a device) counts as missing and is
        // never touched: a start must not reach out to hosts or devices.
        if (!stored.empty() && localDrives.Holds(stored) && FileExists(stored)) continue;
        // The built-in path stored already (its file missing) is not written again.
        const std::string builtIn = programFolder + "Music\\" + name + ".mp3";
        if (!storedPaths.Holds(key, builtIn)) WriteIniText(SettingsPath, kSectionFilePath, key, builtIn);
    }
}

void BoardWindow::KeepSettingsSnapshot() {
    // A file too large to be this program's gets no snapshot (and no copy): the board starts all
    // the same, and 还原配置 then has nothing to restore.
    SettingsSnapshot = ReadFileBytesUpTo(SettingsPath, kMaxSettingsFileBytes);
    if (SettingsSnapshot) WriteWholeFile(SettingsCopyPath, *SettingsSnapshot);
}

void BoardWindow::CreateTabs() {
    const auto tabs = Tabs();
    for (std::size_t n = 0; n < tabs.size(); ++n) {
        const drawing::Bytes highlight = ToBytes(kTabPictures[n].highlight());
        toolkit::StateImageButtonOptions options;
        options.left = 6;
        options.top = 48 + 62 * static_cast<int>(n);
        options.width = 53;
        options.height = 58;
        options.normal = ToBytes(kTabPictures[n].normal());
        options.hot = highlight;
        options.pressed = highlight;
        options.disabled = highlight;
        tabs[n]->CreateWithStateImages(MainWindowHandle, options);
    }
}

void BoardWindow::CreateBottomBar() {
    const auto label = [this](toolkit::LayeredLabel& control, int left, int width, const char* text) {
        control.Create(MainWindowHandle, {.left = left, .top = 455, .width = width, .height = 24, .title = text});
        control.SetFont({.textColor = 0xFFFFFF});
    };
    VolumeSlider.Create(MainWindowHandle,
                        {.left = 545,
                         .top = 458,
                         .width = 220,
                         .height = 14,
                         .setup = {.vertical = 0, .minimum = 0, .maximum = 100, .value = 100, .panel = 1}});
    label(VersionLabel, 8, 230, kVersionText);
    label(VolumeLabel, 505, 45, kVolumeText);
    StopButton.Create(MainWindowHandle, {.left = 440, .top = 455, .width = 50, .height = 25, .title = kStopText});
}

void BoardWindow::CreatePages() {
    const drawing::Bytes blank = ToBytes(embedded::BlankPagePicture());
    const std::pair<toolkit::LayeredPictureBox*, drawing::Bytes> pages[] = {
        {&BoardPage, ToBytes(embedded::BoardPagePicture())},
        {&KeySearchPage, blank},
        {&SoftwarePage, blank},
        {&QuestionsPage, blank},
        {&OptionsPage, blank},
        {&AboutPage, ToBytes(embedded::AboutPagePicture())},
    };
    for (const auto& [page, picture] : pages) {
        page->Create(MainWindowHandle, {.left = kPageOrigin.x,
                                        .top = kPageOrigin.y,
                                        .width = kPageSize.cx,
                                        .height = kPageSize.cy,
                                        .picture = picture,
                                        .backAlpha = 254});
    }
}

void BoardWindow::CreateSlots() {
    for (int k = 1; k <= kBoardSlotCount; ++k) {
        const POINT place = SlotPlaceOnPage(k);
        BoardSlots[static_cast<std::size_t>(k - 1)].Create(MainWindowHandle, {.container = BoardPage.GetControlId(),
                                                                             .left = place.x,
                                                                             .top = place.y,
                                                                             .width = kSlotSize.cx,
                                                                             .height = kSlotSize.cy,
                                                                             .skin = &SlotSkin});
    }
}

void BoardWindow::ShowPage(int tab) {
    FinishStart();  // another page shows what the rest of the start fills in
    const auto pages = PagesInTabOrder();
    toolkit::LayeredPictureBox* shown = pages[static_cast<std::size_t>(tab - 1)];
    for (toolkit::LayeredPictureBox* page :
         {&BoardPage, &KeySearchPage, &SoftwarePage, &QuestionsPage, &OptionsPage, &AboutPage}) {
        page->Visible(page == shown ? 1 : 0);
    }
    const auto tabs = Tabs();
    for (std::size_t n = 0; n < tabs.size(); ++n) tabs[n]->Disabled(static_cast<int>(n) + 1 == tab ? 1 : 0);
}

void BoardWindow::SetBrowserVisible(bool visible) {
    if (form_) form_->Browser().SetVisible(visible);
}

void BoardWindow::SetBrowserAddress(const char* address) {
    if (form_) form_->Browser().SetAddress(address);
}

void BoardWindow::ShowBoardPage() {
    SetBrowserVisible(false);
    ShowPage(1);
}

void BoardWindow::ShowKeySearchPage() {
    SetBrowserVisible(false);
    ShowPage(2);
}

void BoardWindow::ShowSoftwarePage() {
    SetBrowserAddress(kSoftwarePageAddress);
    SetBrowserVisible(true);
    ShowPage(3);
}

void BoardWindow::ShowQuestionsPage() {
    SetBrowserVisible(true);
    SetBrowserAddress(kQuestionsPageAddress);
    ShowPage(4);
}

void BoardWindow::ShowAboutPage() {
    SetBrowserVisible(false);
    ShowPage(5);
}

void BoardWindow::ShowOptionsPage() {
    SetBrowserVisible(false);
    ShowPage(6);
}

void BoardWindow::InstallKeyboardHook() {
    keyboardHook_.emplace([this](const std::string& keyName) { hotkeys_.DispatchHotkey(keyName); });
    // The hook's thread hooks while this thread goes on with its messages.
    keyboardHook_->InstallInBackground();
}

void BoardWindow::WireMainWindowEvents() {
    const auto routine = [this](void (BoardWindow::*work)()) {
        return toolkit::EventRoutine([this, work](std::intptr_t) { (this->*work)(); });
    };
    VolumeSlider.SetChangeHandler([this](std::intptr_t id, std::intptr_t value) {
        playback_.OnVolumeChanged(static_cast<int>(id), static_cast<int>(value));
    });
    BoardTab.SetClickHandler(routine(&BoardWindow::ShowBoardPage));
    KeySearchTab.SetClickHandler(routine(&BoardWindow::ShowKeySearchPage));
    SoftwareTab.SetClickHandler(routine(&BoardWindow::ShowSoftwarePage));
    QuestionsTab.SetClickHandler(routine(&BoardWindow::ShowQuestionsPage));
    AboutTab.SetClickHandler(routine(&BoardWindow::OnAboutTab));
    OptionsTab.SetClickHandler(routine(&BoardWindow::OnOptionsTab));
    StopButton.SetClickHandler([this](std::intptr_t id) { playback_.OnStopClicked(static_cast<int>(id)); });
    // The right button's release on a slot belongs to the slot editor.
    for (toolkit::LayeredOptionBox& slot : BoardSlots) {
        slot.SetClickHandler([this](std::intptr_t id) { playback_.OnSlotClicked(static_cast<int>(id)); });
        slot.SetRightButtonUpHandler([this](std::intptr_t id) {
            FinishStart();  // the editor takes its key through the keyboard hook
            slotEditor_.OnSlotRightClick(static_cast<int>(id));
        });
    }
    WireTrayAndTitleBar();
    if (scan_.ScanNeeded()) scan_.ScanSoundFolders();
    LoadSettingsIntoUi(*this, playback_);
}

void BoardWindow::WirePageEvents() {
    const auto routine = [this](void (BoardWindow::*work)()) {
        return toolkit::EventRoutine([this, work](std::intptr_t) { (this->*work)(); });
    };
    DeviceCombo.SetSelectedHandler([this](std::intptr_t id, std::intptr_t index) {
        OnDevicePicked(static_cast<int>(id), static_cast<int>(index));
    });
    // A notice held back while the list closed comes now, after the paints its going brings.
    DeviceCombo.SetListGoneHandler([this](std::intptr_t) {
        if (pendingNotice_) notice_ = CallAfterPaints([this] { ShowPendingNotice(); });
    });
    // The check boxes toggle themselves on release; their routines then set both boxes of the pair.
    HotkeySwitch[0].SetLeftButtonUpHandler([this](std::intptr_t id) { OnHotkeysOn(static_cast<int>(id)); });
    HotkeySwitch[1].SetLeftButtonUpHandler([this](std::intptr_t id) { OnHotkeysOff(static_cast<int>(id)); });
    AutostartSwitch[0].SetLeftButtonUpHandler(routine(&BoardWindow::OnAutostartOn));
    AutostartSwitch[1].SetLeftButtonUpHandler(routine(&BoardWindow::OnAutostartOff));
    AboutButton1.SetClickHandler(routine(&BoardWindow::OpenShopChat));
    AboutButton2.SetClickHandler(routine(&BoardWindow::OpenPersonalChat));
    // The links' own click routine stays empty: they only turn visited; the window's click event opens.
    AboutLink1.LayeredObject::SetClickHandler(routine(&BoardWindow::OpenMakerSite));
    AboutLink2.LayeredObject::SetClickHandler(routine(&BoardWindow::OpenCompanySite));
    QueryButton.SetClickHandler(routine(&BoardWindow::OnQueryClicked));
    SongNameEdit.SetKeyDownHandler(
        [this](std::intptr_t, std::intptr_t keyCode) { OnSongNameKey(static_cast<int>(keyCode)); });
}

bool BoardWindow::HasOptionsPage() const { return DeviceCombo.GetControlId() > 0; }

int BoardWindow::SlotControlId(int slot) const {
    if (slot < 1 || slot > kBoardSlotCount) return 0;
    return BoardSlots[static_cast<std::size_t>(slot - 1)].GetControlId();
}

void BoardWindow::SetSlotTitle(int slot, const std::string& title) {
    if (slot < 1 || slot > kBoardSlotCount) return;
    BoardSlots[static_cast<std::size_t>(slot - 1)].Title(title);
}


void BoardWindow::SetVolume(int value) { VolumeSlider.Value(value); }
