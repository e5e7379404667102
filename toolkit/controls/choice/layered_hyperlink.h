// LayeredHyperlink: its title as link text in the hover, visited or normal colour, on an optional
// background inside a thin double border or a skin frame, with the hand cursor. A click (the
// window's click rule) runs the click routine with [control ID]; unless it answers other than 1,
// the link turns visited and, with an address, opens it (OpenUrl).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "drawing/skin_image.h"
#include "toolkit/controls/choice/choice_control.h"
#include "toolkit/controls/choice/hyperlink_model.h"
#include "toolkit/controls/base/layered_control.h"

namespace toolkit {

// The arguments of LayeredHyperlink::Create after the host window.
struct HyperlinkCreateOptions {
    int container = 0;
    int left = 0;
    int top = 0;
    std::optional<int> width{};   // 150
    std::optional<int> height{};  // 25
    std::string title{};
    std::string url{};
    std::optional<COLORREF> hoverColor{};    // RGB(49, 106, 197)
    std::optional<COLORREF> visitedColor{};  // 128
    int backColor = 0;  // with backAlpha 0: no background
    int backAlpha = 0;
    int border = 0;                       // the thin double border 2 pixels in
    std::optional<COLORREF> borderColor{};  // black
    const drawing::SkinImage* skin = nullptr;  // a loaded skin frames the link instead
};

class LayeredHyperlink : public LayeredControl, public HyperlinkView, public HyperlinkModel {
public:
    LayeredHyperlink() : HyperlinkModel(static_cast<HyperlinkView&>(*this)) {}
    // The control goes while the link's own handling still exists.
    ~LayeredHyperlink() override { DestroyControl(); }

    // Enters the link in host: its control ID, its ID when it is created already (nothing
    // changes), 0 when the host is no toolkit window (nothing changes either).
    int Create(HWND host, const HyperlinkCreateOptions& options = {});
    // The normal text colour (the font's text colour), the hover and the visited colour, each
    // when given; redrawn and shown.
    void SetLinkStyle(std::optional<COLORREF> normal, std::optional<COLORREF> hover = std::nullopt,
                      std::optional<COLORREF> visited = std::nullopt);
    // The link's own click routine ([control ID]; only an answer of 1 lets the link open). The
    // window's click event (4) stays reachable as LayeredObject::SetClickHandler.
    using HyperlinkModel::SetClickHandler;
    // The draw hook handed to every graphics of the link (a routine address), with the control ID.
    void SetDrawHook(std::uintptr_t routine, int mode) { drawHook_ = {routine, mode}; }

    // Every reason repaints the surface; reason 9 also shows it.
    void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt) override;
    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // HyperlinkView.
    int LinkId() const override { return GetControlId(); }
    void RedrawLink(int reason) override { Redraw(reason); }

private:
    DrawHook drawHook_;
};

}  // namespace toolkit
