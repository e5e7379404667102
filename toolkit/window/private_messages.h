// The toolkit's private messages: numbers that windows and controls send each other through
// SendWindowMessage and SendControlMessage, in-process calls that never go through Windows.
// Messages that carry an address in wParam or lParam are only ever sent that way.
#pragma once

#include <windows.h>

namespace toolkit {

// Window messages.
inline constexpr UINT kSetFocusControlMessage = 1160;
// The window numbers interleave with the control numbers (1159 and 1161 are control messages
// around 1160), and the two lists share no number, so a new number must be checked against both.
inline constexpr UINT kGetBackColorWindowMessage = 1163;
inline constexpr UINT kGetBackAlphaWindowMessage = 1164;
inline constexpr UINT kGetFocusControlMessage = 1165;
inline constexpr UINT kRequestRepaintMessage = 1166;
inline constexpr UINT kGetHotControlMessage = 1184;
inline constexpr UINT kGetFocusIndexMessage = 1186;
inline constexpr UINT kSetFocusIndexMessage = 1187;
inline constexpr UINT kSetHotControlMessage = 1285;
// 9045 and the numbers below 97000 lie in the WM_USER range, 0x0400 to 0x7FFF.
inline constexpr UINT kRedrawWindowMessage = 9045;
// Numbers from 97520 up exceed 0xFFFF, the range Windows reserves for the system, so they must not
// be passed to PostMessage or SendMessage.
inline constexpr UINT kListControlIdsMessage = 97523;
inline constexpr UINT kGetUserTextMessage = 97533;
inline constexpr UINT kSetUserTextMessage = 97534;
inline constexpr UINT kHasWindowCursorMessage = 97545;

// Control messages.
inline constexpr UINT kSetBackgroundMessage = 1150;
// 1150 to 1162 run in sequence except 1160, which is the window list's.
inline constexpr UINT kGetBackColorMessage = 1151;
inline constexpr UINT kGetBackAlphaMessage = 1152;
inline constexpr UINT kChildAddedMessage = 1153;
inline constexpr UINT kGetControlRectMessage = 1154;
inline constexpr UINT kGetVisibleFlagMessage = 1155;
inline constexpr UINT kControlClickedMessage = 1156;
inline constexpr UINT kChildRemovedMessage = 1157;
inline constexpr UINT kGetRelativeRectMessage = 1158;
inline constexpr UINT kWindowResizedMessage = 1159;
inline constexpr UINT kWindowMovedMessage = 1161;
inline constexpr UINT kRepaintChildMessage = 1162;
inline constexpr UINT kContainerChildAddedMessage = 1181;
inline constexpr UINT kContainerChildRemovedMessage = 1182;
inline constexpr UINT kTitleChangedMessage = 1183;
// 2977 and 7792 are not adjacent, unlike the get and set pairs of the 975xx group.
inline constexpr UINT kGetPropertyTextMessage = 2977;
inline constexpr UINT kSetPropertyTextMessage = 7792;
inline constexpr UINT kDestroyControlMessage = 9750;
inline constexpr UINT kGetChildListMessage = 9751;
inline constexpr UINT kResizeControlMessage = 9975;
// 99750 is the largest number in either list and, like the 975xx group, lies above 0xFFFF.
inline constexpr UINT kMoveControlMessage = 99750;
inline constexpr UINT kIsCreatedMessage = 97520;
inline constexpr UINT kSetTitleMessage = 97521;
inline constexpr UINT kSetBackColorMessage = 97522;
inline constexpr UINT kSetCursorMessage = 97524;
inline constexpr UINT kGetTitleMessage = 97525;
inline constexpr UINT kSetVisibleMessage = 97526;
inline constexpr UINT kGetTagMessage = 97527;
inline constexpr UINT kSetTagMessage = 97528;
inline constexpr UINT kSetSpareNumberMessage = 97529;
inline constexpr UINT kGetSpareNumberMessage = 97530;
inline constexpr UINT kGetCursorMessage = 97532;
inline constexpr UINT kSetBackAlphaMessage = 97535;
inline constexpr UINT kTypeNameMessage = 97536;  // announced by every create; never delivered
// Each of these pairs takes consecutive numbers, the get before the set.
inline constexpr UINT kGetUserText2Message = 97537;
inline constexpr UINT kSetUserText2Message = 97538;
inline constexpr UINT kGetUserText3Message = 97539;
inline constexpr UINT kSetUserText3Message = 97540;
inline constexpr UINT kSetVerticalExtentMessage = 97541;
inline constexpr UINT kSetHorizontalExtentMessage = 97542;
inline constexpr UINT kSetHeightMessage = 97543;
inline constexpr UINT kSetWidthMessage = 97544;
// 97546 comes right after the window message 97545.
inline constexpr UINT kRefreshMessage = 97546;
inline constexpr UINT kSetLeftMessage = 97547;
inline constexpr UINT kSetTopMessage = 97548;
inline constexpr UINT kGetHorizontalScrollRoutineMessage = 97549;
inline constexpr UINT kGetVerticalScrollRoutineMessage = 97550;
inline constexpr UINT kIsVisibleMessage = 97551;
inline constexpr UINT kQueryBackColorMessage = 97552;
inline constexpr UINT kQueryBackAlphaMessage = 97553;
// 97555 and 97556 are the highest numbers of the 975xx group.
inline constexpr UINT kGetLeftMessage = 97555;
inline constexpr UINT kGetTopMessage = 97556;

}  // namespace toolkit
