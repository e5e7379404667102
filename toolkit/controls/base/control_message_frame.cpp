// The message frame every control class's handler follows, and the default processing it ends
// with: the window messages the window hands on to its controls, and the toolkit's private control
// messages (private_messages.h), which controls and windows send each other in-process through
// SendControlMessage. Messages that carry an address (a text, a rectangle, a memory block) exist
// only there: a window never hands a control a message from Windows that the control would read
// an address from.
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/controls/base/property_text.h"
#include "toolkit/controls/base/scroll_layout.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

// The rectangle answers of GetControlRectMessage and GetRelativeRectMessage: one for all
// controls, valid until the next such answer.
RECT& RectangleAnswer() {
    static RECT answer{};
    return answer;
}

// The address stays readable only while the string lives unchanged; every caller here passes a
// member string, so the answer lasts until that member is next assigned.
std::intptr_t AnswerText(const std::string& text) {
    return reinterpret_cast<std::intptr_t>(text.c_str());
}

std::intptr_t AnswerRectangle(const RECT& rect) {
    // The rectangle is copied into the one shared slot, so the returned address outlives the
    // caller's temporary; every call returns that same address.
    RectangleAnswer() = rect;
    return reinterpret_cast<std::intptr_t>(&RectangleAnswer());
}

// A number that travels in wParam (negative ones as their two's complement).
int NumberArgument(WPARAM value) {
    // Going through intptr_t and then int keeps the low 32 bits read as signed, so an all-ones
    // wParam arrives as -1.
    return static_cast<int>(static_cast<std::intptr_t>(value));
}

void CallHook(const EventRoutine& routine, HWND window, int controlId, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!routine) return;
    const EventRoutine hook = routine;  // a copy: the hook may replace itself
    // The message and both parameters travel as pointer-sized integers, so the hook sees the raw
    // values as the control got them.
    hook({ToArg(window), controlId, static_cast<std::intptr_t>(message), static_cast<std::intptr_t>(wParam),
          static_cast<std::intptr_t>(lParam)});
}

}  // namespace

// The frame's order is the mode-0 hook for every message, then DefaultHandleMessage, which
// swallows the message when it returns 1 (the answer is then 0), then the class's OnMessage; only
// messages neither took reach the mode-1 hook and the default processing.
std::intptr_t LayeredControl::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (MessageHookMode == 0) CallHook(MessageHookRoutine, window, GetControlId(), message, wParam, lParam);
    if (DefaultHandleMessage(window, message, wParam, lParam) == 1) return 0;
    // An engaged optional ends the frame even when it holds 0; only nullopt passes the message on.
    if (const std::optional<std::intptr_t> answer = OnMessage(window, message, wParam, lParam)) return *answer;
    CallAfterHook(window, message, wParam, lParam);
    return DefaultMessageProc(window, message, wParam, lParam);
}

void LayeredControl::CallAfterHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // With mode 0 the hook already ran at the start of HandleMessage, so a message reaches it at
    // most once in this frame.
    if (MessageHookMode == 1) CallHook(MessageHookRoutine, window, GetControlId(), message, wParam, lParam);
}

std::optional<std::intptr_t> LayeredControl::OnMessage(HWND, UINT, WPARAM, LPARAM) {
    // The base class answers nothing, so unless a class overrides this, every message that
    // DefaultHandleMessage lets through falls to DefaultMessageProc.
    return std::nullopt;
}

void LayeredControl::SetMessageHook(EventRoutine routine, int mode) {
    MessageHookRoutine = std::move(routine);
    // Mode 0 calls the hook before the default handling and mode 1 after it; any other mode keeps
    // the routine stored, but this frame never calls it.
    MessageHookMode = mode;
}

std::intptr_t LayeredControl::DefaultMessageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int id = GetControlId();
    // fire returns the handler's own answer, or kRoutineNotConsumed when the event has no handler;
    // most cases ignore that and answer 1, while the key cases pass it back.
    const auto fire = [this](int event, std::initializer_list<std::intptr_t> args) -> std::intptr_t {
        const EventRoutine routine = GetEventHandler(event);
        return routine ? routine(args) : kRoutineNotConsumed;
    };
    // The default case answers 1, so an unknown message reads as handled.
    switch (message) {
        // --- Window messages ---
        case WM_DESTROY:
            // The destroyed event fires before OnDestroy runs, so its handler runs before the
            // control's own teardown.
            fire(kEventDestroyed, {id});
            OnDestroy();
            return 1;
        case WM_MOVE: {
            // The notice of a move: a container that keeps its children's layout hears of it.
            if (wParam == 3) {
                // Here wParam 3 moves nothing: the control's ID and the original lParam go to a
                // container of the notified kind as kContainerChildAddedMessage, and a container
                // ID below 1 counts as none.
                const int container = GetContainer();
                if (container >= 1 && GetControlKind(window, container) == kKindNotifiedContainer) {
                    SendControlMessage(container, window, kContainerChildAddedMessage, static_cast<WPARAM>(id), lParam);
                }
                return 1;
            }
            // A move with the new rectangle relative to the container (none: the bounds again).
            ControlBounds bounds{.repaint = wParam == 2 ? 1 : 0, .redraw = wParam != 0 && wParam != 4 ? 1 : 0};
            if (lParam != 0) {
                // lParam is read as a RECT whose right and bottom are edges, so {10, 20, 110, 70}
                // becomes left 10, top 20, width 100 and height 50.
                const RECT r = *reinterpret_cast<const RECT*>(lParam);
                bounds.left = r.left;
                bounds.top = r.top;
                bounds.width = r.right - r.left;
                bounds.height = r.bottom - r.top;
            }
            SetBounds(bounds);
            return 1;
        }
        case WM_SIZE:
        case WM_PAINT:
            // A resize and a paint request take the same path and redraw the whole control with
            // argument 0.
            Redraw(0);
            return 1;
        case WM_SHOWWINDOW:
            // Each flag is 1 only for an exact 1: wParam gives the visibility, and the low and
            // high words of lParam give the two further flags ApplyVisible takes.
            ApplyVisible(wParam == 1 ? 1 : 0, LOWORD(lParam) == 1 ? 1 : 0, HIWORD(lParam) == 1 ? 1 : 0);
            return 1;
        case WM_SETFOCUS:
            // The host window gets the Windows focus before the kEventActivated handler runs.
            SetFocus(window);
            fire(kEventActivated, {id});
            return 1;
        case WM_KILLFOCUS: {
            fire(kEventDeactivated, {id});
            const int kind = GetControlKind(window, id);
            // Only these two kinds redraw on losing focus, with argument 9; the other kinds only
            // fire the event.
            if (kind == kKindOptionBoxWithFont || kind == kKindCheckBoxAnimated) Redraw(9);
            return 1;
        }
        case WM_MOUSEHOVER:
            // The control is recorded as last hovered before the cursor change and the event, so a
            // mouse-enter handler already sees it that way.
            SetLastHoveredControl(id);
            // The control's cursor, unless the window keeps one of its own.
            if (Cursor && SendWindowMessage(window, kHasWindowCursorMessage, 0, 0) == 0) {
                // A class cursor applies to every window of the host's window class, not only this
                // one.
                SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(Cursor));
            }
            fire(kEventMouseEnter, {id});
            return 1;
        case WM_MOUSELEAVE:
            // The host's own cursor is restored only when it has one; without one, the control's
            // cursor stays set on the class.
            if (const LayeredWindow* host = LayeredWindow::FromHandle(window); host && host->OwnCursor()) {
                SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(host->OwnCursor()));
            }
            fire(kEventMouseLeave, {id});
            return 1;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Key events answer with the handler's result, so the caller learns whether the key
            // was consumed; wParam carries the key as Windows sent it.
            return fire(kEventKeyDown, {id, static_cast<std::intptr_t>(wParam), ModifierBits()});
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return fire(kEventKeyUp, {id, static_cast<std::intptr_t>(wParam), ModifierBits()});
        case WM_MOUSEWHEEL: {
            // A container hands the wheel to its visible vertical scroll bar.
            const int bar = FindChildOfKind(id, window, kKindVScrollBar);
            // The wheel goes on only to a bar with an ID above 0 that answers 1 to
            // kIsVisibleMessage, and its lParam is dropped; the message counts as handled either
            // way.
            if (bar > 0 && SendControlMessage(bar, window, kIsVisibleMessage, 0, 0) == 1) {
                SendControlMessage(bar, window, WM_MOUSEWHEEL, wParam, 0);
            }
            return 1;
        }

        // --- Private control messages ---
        case kSetBackgroundMessage:
            // Numbers from wParam go through NumberArgument so negative values survive, while
            // lParam is cast to int directly.
            SetBackground(NumberArgument(wParam), static_cast<int>(lParam));
            return 1;
        case kSetBackColorMessage:
            BackColor(NumberArgument(wParam));
            return 1;
        case kSetBackAlphaMessage:
            BackAlpha(NumberArgument(wParam));
            return 1;
        case kRefreshMessage:
            Refresh();
            return 1;
        case kTitleChangedMessage:
            StopFade();
            return 1;
        case kResizeControlMessage:
            // Move gets a ControlBounds with only the named fields set; the resize and move
            // messages ask for a repaint, while the extent and single-size messages do not.
            Move({.width = NumberArgument(wParam), .height = static_cast<int>(lParam), .repaint = 1});
            return 1;
        case kMoveControlMessage:
            Move({.left = NumberArgument(wParam), .top = static_cast<int>(lParam), .repaint = 1});
            return 1;
        case kSetVerticalExtentMessage:
            Move({.top = NumberArgument(wParam), .height = static_cast<int>(lParam)});
            return 1;
        case kSetHorizontalExtentMessage:
            Move({.left = NumberArgument(wParam), .width = static_cast<int>(lParam)});
            return 1;
        case kSetHeightMessage:
            Move({.height = NumberArgument(wParam)});
            return 1;
        case kSetWidthMessage:
            Move({.width = NumberArgument(wParam)});
            return 1;
        case kGetBackColorMessage:
        case kQueryBackColorMessage:
            // Two message numbers share each answer, one pair for the back color and one for the
            // alpha.
            return BackgroundColor;
        case kGetBackAlphaMessage:
        case kQueryBackAlphaMessage:
            return BackgroundAlpha;
        case kChildAddedMessage:
            AddChildId(NumberArgument(wParam));
            return 1;
        case kGetControlRectMessage:
            // GetAbsoluteBounds answers here and GetBounds answers kGetRelativeRectMessage; both
            // land in the one shared rectangle, so a caller must read it before the next such
            // answer.
            return AnswerRectangle(GetAbsoluteBounds());
        case kGetVisibleFlagMessage:
            return GetVisibleFlag() ? 1 : 0;
        case kChildRemovedMessage:
            RemoveChildId(NumberArgument(wParam));
            return 1;
        case kGetRelativeRectMessage:
            return AnswerRectangle(GetBounds());
        case kRepaintChildMessage:
            Present();
            return 1;
        case kGetPropertyTextMessage:
            // The text is kept in a member so the returned address stays readable after this call;
            // the next get or set of property text overwrites it.
            PropertyTextAnswer = BuildPropertyText(PropertyTextPrefix, {.tag = Tag(),
                                                                        .hostWindow = ToArg(window),
                                                                        .controlId = id,
                                                                        .left = Left(),
                                                                        .top = Top(),
                                                                        .width = Width(),
                                                                        .height = Height(),
                                                                        .title = Title()});
            return AnswerText(PropertyTextAnswer);
        case kSetPropertyTextMessage: {
            // Each property is set by its own operation, so the control moves and resizes step by step.
            PropertyTextAnswer = TextFromAddress(static_cast<std::intptr_t>(wParam));
            const std::vector<PropertyPart> parts = ParsePropertyText(PropertyTextAnswer);
            // Parts apply in text order, so a key that appears twice is set twice, the later value
            // last.
            for (const PropertyPart& p : parts) {
                switch (p.key) {
                    case PropertyKey::Tag:
                        Tag(ValueTextAfterColon(p.part));
                        break;
                    case PropertyKey::Left:
                        Left(ValueNumberAfterColon(p.part));
                        break;
                    case PropertyKey::Top:
                        Top(ValueNumberAfterColon(p.part));
                        break;
                    case PropertyKey::Width:
                        Width(ValueNumberAfterColon(p.part));
                        break;
                    case PropertyKey::Height:
                        Height(ValueNumberAfterColon(p.part));
                        break;
                    case PropertyKey::Title:
                        Title(ValueTextAfterColon(p.part));
                        break;
                }
            }
            return 1;
        }
        case kDestroyControlMessage:
            // WM_DESTROY is sent to the control's own ID, so the destroy takes the same message
            // path as one from the window.
            SendControlMessage(id, window, WM_DESTROY, 0, 0);
            return 1;
        case kGetChildListMessage:
            // The child IDs are copied into a block made by IntArrayToGlobal, and the answer is
            // that block's address.
            return reinterpret_cast<std::intptr_t>(IntArrayToGlobal(ChildIds()));
        case kIsCreatedMessage:
            return IsCreated() ? 1 : 0;
        case kSetTitleMessage:
            Title(TextFromAddress(static_cast<std::intptr_t>(wParam)));
            return 1;
        case kGetTitleMessage:
            // The title is kept in a member, as with the property text, so the returned address
            // outlives this call.
            TitleAnswer = Title();
            return AnswerText(TitleAnswer);
        case kSetVisibleMessage:
            Visible(wParam != 0 ? 1 : 0);
            return 1;
        case kGetTagMessage:
            TagAnswer = Tag();
            return AnswerText(TagAnswer);
        case kSetTagMessage:
            Tag(TextFromAddress(static_cast<std::intptr_t>(wParam)));
            return 1;
        case kSetSpareNumberMessage:
            // SpareNumber is only stored here and returned by kGetSpareNumberMessage.
            SpareNumber = NumberArgument(wParam);
            return 1;
        case kGetSpareNumberMessage:
            return SpareNumber;
        case kGetCursorMessage:
            return reinterpret_cast<std::intptr_t>(Cursor);
        case kGetUserTextMessage:
            return AnswerText(UserText1);
        case kSetUserTextMessage:
            UserText1 = TextFromAddress(static_cast<std::intptr_t>(wParam));
            return 1;
        case kTypeNameMessage:
            // This text becomes the prefix that BuildPropertyText puts before the properties in
            // kGetPropertyTextMessage answers.
            PropertyTextPrefix = TextFromAddress(static_cast<std::intptr_t>(wParam));
            return 1;
        case kGetUserText2Message:
            return AnswerText(UserText2);
        case kSetUserText2Message:
            UserText2 = TextFromAddress(static_cast<std::intptr_t>(wParam));
            return 1;
        case kGetUserText3Message:
            return AnswerText(UserText3);
        case kSetUserText3Message:
            UserText3 = TextFromAddress(static_cast<std::intptr_t>(wParam));
            return 1;
        case kSetLeftMessage:
            Left(NumberArgument(wParam));
            return 1;
        case kSetTopMessage:
            Top(NumberArgument(wParam));
            return 1;
        case kIsVisibleMessage:
            // This compares Visible() with exactly 1, while kGetVisibleFlagMessage answers from
            // GetVisibleFlag().
            return Visible() == 1 ? 1 : 0;
        case kGetLeftMessage:
            return Left();
        case kGetTopMessage:
            return Top();
        case kGetHorizontalScrollRoutineMessage:
            // The answer is the routine's own address, which a caller can call directly.
            return reinterpret_cast<std::intptr_t>(&ScrollChildrenHorizontallyRoutine);
        case kGetVerticalScrollRoutineMessage:
            return reinterpret_cast<std::intptr_t>(&ScrollChildrenVerticallyRoutine);
        default:
            return 1;
    }
}

// The answer is -1 when the container has no entry, no control or no children, 0 when no child has
// the kind, and otherwise the first match in ChildIds order; for example, children {4, 7} with
// only 7 of the kind give 7.
int FindChildOfKind(int container, HWND host, int kind) {
    const ControlRecord* entry = ControlEntry(host, container);
    if (!entry || !entry->Control || entry->Control->ChildIds().empty()) return -1;
    // The loop runs over its own copy of the child IDs.
    const std::vector<int> children = entry->Control->ChildIds();
    for (int child : children) {
        if (GetControlKind(host, child) == kind) return child;
    }
    return 0;
}

}  // namespace toolkit
