// The options page: where its controls lie, and the Run value that starts the program with
// Windows.
#pragma once

#include <array>
#include <string>

#include "app/settings.h"
#include "platform/program.h"

// The three captions of the page, top to bottom (the third begins with a blank).
inline constexpr std::array<const char*, 3> kOptionsCaptionTexts{"音效播放通道设置", "快捷键开关设置", " 开机启动设置"};
inline constexpr std::array<int, 3> kOptionsCaptionTops{35, 130, 235};
// The two pairs of check boxes: texts of the "on" and the "off" box, and the row of each pair.
inline constexpr std::array<const char*, 2> kHotkeySwitchTexts{"开启热键", "关闭热键"};
inline constexpr std::array<const char*, 2> kAutostartSwitchTexts{"开机启动", "关闭启动"};
inline constexpr int kHotkeySwitchTop = 155;
inline constexpr int kAutostartSwitchTop = 260;
// Lefts of the "on" and the "off" box of a pair.
inline constexpr std::array<int, 2> kSwitchLefts{50, 176};

// The Run value under HKEY_CURRENT_USER that starts the program with Windows. It holds the
// program's path in double quotes: unquoted, a path with blanks would let Windows start a
// program named by the path's first words instead.
class AutostartSetting {
public:
    explicit AutostartSetting(std::string key = kAutostartKey, std::string valueName = kAutostartValue,
                              std::string programPath = ProgramPath());

    // The text the value holds while the program starts with Windows; empty when the program's
    // path is unknown.
    std::string Command() const;
    // Whether the value exists.
    bool IsOn() const;
    // Whether the value exists. A value holding anything but Command() (the program moved, or an
    // entry written without quotes) is rewritten with Command() on the way, without a word.
    bool Check();
    // Writes Command(); true when the value holds it afterwards.
    bool TurnOn();
    // Deletes the value; true when none is left.
    bool TurnOff();

    const std::string& Key() const { return key_; }
    const std::string& ValueName() const { return valueName_; }

private:
    std::string key_;
    std::string valueName_;
    std::string programPath_;
};
