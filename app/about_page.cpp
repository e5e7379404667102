/*
 * Builds the about page's controls and opens its web addresses, each only after it parses as
 * https. CreateAboutPage places two picture buttons and two links inside the about page container.
 * The Open routines hand the shop chat to the shell's URL handler and every other address to
 * OpenSecureWebAddress.
 */
#include "app/about_page.h"

#include <span>

#include "app/main_window.h"
#include "app/web_addresses.h"
#include "embedded/app_artwork.h"
#include "platform/shell_open.h"
#include "platform/web_address.h"

bool IsSecureWebAddress(const std::string& address) {
    const std::optional<WebAddress> parsed = ParseWebAddress(address);
    // A failed parse gives an empty optional, so text that is no web address yields false before
    // the scheme is read; the scheme must be exactly "https" as ParseWebAddress returns it.
    return parsed && parsed->scheme == "https";
}

bool OpenSecureWebAddress(const std::string& address) {
    // The && stops early, so OpenWebAddress runs only for an https address and a refused one
    // starts nothing.
    return IsSecureWebAddress(address) && OpenWebAddress(address);
}

void BoardWindow::CreateAboutPage() {
    const auto button = [this](toolkit::LayeredButton& control, int top, int width, int height,
                               std::span<const std::uint8_t> picture) {
        // The same bytes serve all four states, so the button looks the same whether normal, hot,
        // pressed or disabled.
        const drawing::Bytes bytes(picture.begin(), picture.end());
        control.CreateWithStateImages(MainWindowHandle, {.container = AboutPage.GetControlId(),
                                                         .left = 180,
                                                         .top = top,
                                                         .width = width,
                                                         .height = height,
                                                         .normal = bytes,
                                                         .hot = bytes,
                                                         .pressed = bytes,
                                                         .disabled = bytes});
    };
    const auto link = [this](toolkit::LayeredHyperlink& control, int top, const char* address) {
        control.Create(MainWindowHandle, {.container = AboutPage.GetControlId(),
                                          .left = 177,
                                          .top = top,
                                          .width = 180,
                                          .height = 15,
                                          .title = address,
                                          .backColor = 0,
                                          .backAlpha = 0});
    };
    // Created in this order, although the first button lies below the second.
    button(AboutButton1, 222, 81, 27, embedded::AboutButton1Picture());
    // The second button spans tops 196 to 220 (196 + 24), two pixels above the first at 222.
    button(AboutButton2, 196, 75, 24, embedded::AboutButton2Picture());
    // The links span 148 to 163 and 175 to 190 (each 15 tall), so both lie above the two buttons
    // and start three pixels left of them.
    link(AboutLink1, 148, kMakerSiteAddress);
    link(AboutLink2, 175, kCompanySiteAddress);
}

// Unlike the three routines below, the https check and the open are separate calls, and the open's
// result is dropped.
void BoardWindow::OpenShopChat() {
    // The shop's chat goes through the system's URL handler, started by the script host's shell.
    if (IsSecureWebAddress(kShopChatAddress)) OpenLinkWithShell(kShopChatAddress);
}

// The result is dropped, so an address refused as not https opens nothing and reports nothing.
void BoardWindow::OpenPersonalChat() { OpenSecureWebAddress(kPersonalChatAddress); }

void BoardWindow::OpenMakerSite() { OpenSecureWebAddress(kMakerSiteAddress); }

void BoardWindow::OpenCompanySite() { OpenSecureWebAddress(kCompanySiteAddress); }
