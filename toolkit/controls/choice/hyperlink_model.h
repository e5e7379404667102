// The hyperlink's data and rules, without a window: its colours and frame, the visited mark, and
// the click that runs its routine and then, unless the routine declines, marks it visited and
// opens its address. The control (LayeredHyperlink) implements
// HyperlinkView.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/window/event_routine.h"

namespace toolkit {

inline constexpr COLORREF kLinkHoverColor = RGB(49, 106, 197);
inline constexpr COLORREF kLinkVisitedColor = 128;

struct HyperlinkState {
    int OpenMode = 0;  // 1: a click opens Url
    COLORREF HoverColor = 0;
    COLORREF VisitedColor = 0;
    int BorderWidth = 0;   // inset of the background and the border on every side
    COLORREF BorderColor = 0;
    int CornerRadius = 0;  // of the background when a skin is loaded
    int Visited = 0;
    std::string Url;
    std::string ExtraText;
    int Hot = 0;
    EventRoutine ClickRoutine;  // [control ID]; only an answer of 1 lets the link open
    int TextHint = 0;           // text rendering hint; 0 becomes anti-aliased grid fit

    // The colour of the text now: hover while hot, else visited once visited, else normal.
    COLORREF TextColour(COLORREF normal) const { return Hot ? HoverColor : Visited ? VisitedColor : normal; }
};

class HyperlinkView {
public:
    virtual int LinkId() const = 0;
    virtual void RedrawLink(int reason) = 0;

protected:
    ~HyperlinkView() = default;
};

struct HyperlinkSetup {
    std::string url{};
    std::optional<COLORREF> hoverColor{};    // RGB(49, 106, 197)
    std::optional<COLORREF> visitedColor{};  // 128
    int border = 0;                        // a thin double border 2 pixels in
    std::optional<COLORREF> borderColor{};   // black
    bool skinLoaded = false;
    int skinInset = 0;
    int skinCorner = 0;
};

class HyperlinkModel : public HyperlinkState {
public:
    explicit HyperlinkModel(HyperlinkView& view) : view_(view) {}
    HyperlinkModel(const HyperlinkModel&) = delete;
    HyperlinkModel& operator=(const HyperlinkModel&) = delete;

    void Setup(const HyperlinkSetup& setup);
    std::string GetUrl(std::optional<std::string> text = std::nullopt);
    std::string GetExtraText(std::optional<std::string> text = std::nullopt);
    // The default action of a click: the first one marks the link visited (and redraws); with
    // open mode 1 a non-empty address is opened. Always 1.
    int OpenLink();
    int IsVisited() const { return Visited; }
    void SetClickHandler(EventRoutine routine) { ClickRoutine = std::move(routine); }
    void SetTextRenderingHint(int hint) { TextHint = hint; }
    // Back to an empty link (the host window went); the routine, hooks and hint stay.
    void Reset();

    // The link's own answer to a message the host routed to it; it never ends a message.
    void OnLinkMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    HyperlinkView& view_;
};

// Hands the address to the shell's "open" as written (OpenAddress); what the shell answers is not
// looked at. A link's addresses are the program's own, never text from outside.
void OpenUrl(const std::string& address);

}  // namespace toolkit
