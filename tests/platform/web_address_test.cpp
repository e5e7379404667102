// Web addresses read strictly, the open-URL command that takes only http and https addresses, and
// a link run through the system's URL handler by the script host's shell object.
#include "platform/web_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/open_file_dialog.h"
#include "platform/shell_open.h"
#include "tests/support/recording_dispatch.h"

namespace {

TEST(WebAddressTest, PlainHttpAndHttpsAddressesGiveTheirParts) {
    const struct {
        const char* address;
        const char* scheme;
        const char* host;
        int port;
    } cases[] = {
        {"https://www.example.com/", "https", "www.example.com", 443},
        {"http://www.example.com", "http", "www.example.com", 80},
        {"HTTPS://WWW.Example.COM:8443/a/b?c=d&e=%E4%B8#top", "https", "www.example.com", 8443},
        {"http://127.0.0.1:8080?x", "http", "127.0.0.1", 8080},
        {"https://[::1]:9/", "https", "[::1]", 9},
        {"https://a-b.example#f", "https", "a-b.example", 443},
    };
    for (const auto& c : cases) {
        const std::optional<WebAddress> parsed = ParseWebAddress(c.address);
        ASSERT_TRUE(parsed) << c.address;
        EXPECT_EQ(parsed->scheme, c.scheme) << c.address;
        EXPECT_EQ(parsed->host, c.host) << c.address;
        EXPECT_EQ(parsed->port, c.port) << c.address;
    }
}

// Texts that must never pass as a web address: files, shares, programs, scripts, other schemes,
// and addresses that could be read as something else by the program they go to.
const std::vector<std::string>& Refused() {
    static const std::vector<std::string> texts = {
        "",
        "www.example.com",
        "file:///C:/windows/system32/calc.exe",
        "file://server/share/x",
        "\\\\server\\share\\setup.exe",
        "//server/share",
        "C:\\windows\\system32\\calc.exe",
        "calc.exe",
        "notepad",
        "javascript:alert(1)",
        "vbscript:msgbox(1)",
        "mailto:a@example.com",
        "ms-settings:display",
        "myapp://run?x",
        "shell:startup",
        "ftp://example.com/",
        "res://ieframe.dll/",
        "about:blank",
        "http:/www.example.com",
        "http:\\\\www.example.com",
        "https://",
        "https:///path",
        "https://user:pass@www.example.com/",
        "https://www.example.com@evil.test/",
        "https://www.example.com:/",
        "https://www.example.com:0/",
        "https://www.example.com:65536/",
        "https://www.example.com:8x/",
        "https://www..example.com/",
        "https://.example.com/",
        "https://exa_mple.com/",
        "https://www.example.com/a b",
        "https://www.example.com/\" --new-window",
        "https://www.example.com/\tx",
        "https://www.example.com/%zz",
        "https://www.example.com/%4",
        "https://www.example.com/<script>",
        "https://www.example.com/a|b",
        "https://www.example.com\\..\\x",
        "https://www.example.com/歌曲",
        " https://www.example.com/",
        "https://www.example.com/\n",
        std::string("https://www.example.com/\0x", 26),
    };
    return texts;
}

TEST(WebAddressTest, EverythingElseIsRefused) {
    for (const std::string& text : Refused()) EXPECT_FALSE(ParseWebAddress(text)) << text;
}

TEST(OpenWebAddressTest, OnlyWebAddressesReachTheShell) {
    std::vector<std::string> opened;
    const auto recorder = ReplaceWebAddressOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    for (const std::string& text : Refused()) EXPECT_FALSE(OpenWebAddress(text)) << text;
    EXPECT_TRUE(opened.empty());

    EXPECT_TRUE(OpenWebAddress("https://www.example.com/about"));
    EXPECT_TRUE(OpenWebAddress("http://www.example.com/"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.example.com/about", "http://www.example.com/"}));
}

TEST(OpenWebAddressTest, ReplacementsNestAndEnd) {
    std::vector<std::string> outer;
    std::vector<std::string> inner;
    {
        const auto first = ReplaceWebAddressOpener([&](const std::string& a) {
            outer.push_back(a);
            return true;
        });
        {
            const auto second = ReplaceWebAddressOpener([&](const std::string& a) {
                inner.push_back(a);
                return false;  // the shell refused it
            });
            EXPECT_FALSE(OpenWebAddress("https://a.example/"));
        }
        EXPECT_TRUE(OpenWebAddress("https://b.example/"));
    }
    EXPECT_EQ(inner, std::vector<std::string>{"https://a.example/"});
    EXPECT_EQ(outer, std::vector<std::string>{"https://b.example/"});
}

TEST(OpenLinkWithShellTest, RunsTheUrlHandlerThroughTheShellObjectWithoutWaiting) {
    const std::string link = "https://shop.example.org/chat?shop=%E9%9F%B3&sellerId=1";
    EXPECT_EQ(FileProtocolHandlerCommand(link), "rundll32.exe url.dll,FileProtocolHandler " + link);

    sbtest::RecordingDispatch shell;
    {
        const auto maker = ReplaceShellObjectMaker([&] {
            shell.AddRef();
            return ComObject(&shell);
        });
        EXPECT_TRUE(OpenLinkWithShell(link));
    }
    ASSERT_EQ(shell.calls.size(), 1u);
    const sbtest::RecordingDispatch::Call& run = shell.calls[0];
    EXPECT_EQ(run.name, L"Run");
    EXPECT_EQ(run.flags, DISPATCH_METHOD);
    ASSERT_EQ(run.arguments.size(), 3u);
    // The command line, the window style left out, and no waiting for the command.
    EXPECT_EQ(run.arguments[0].type, VT_BSTR);
    EXPECT_EQ(run.arguments[0].text, AnsiToWide("rundll32.exe url.dll,FileProtocolHandler " + link));
    EXPECT_EQ(run.arguments[1].type, VT_ERROR);
    EXPECT_EQ(run.arguments[1].error, DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(run.arguments[2].type, VT_BOOL);
    EXPECT_FALSE(run.arguments[2].flag);
    EXPECT_EQ(shell.references, 1u) << "the object is released after the call";

    // Without the shell object nothing starts.
    const auto none = ReplaceShellObjectMaker([] { return ComObject(); });
    EXPECT_FALSE(OpenLinkWithShell(link));
}

TEST(OpenFileDialogTest, TestsAnswerInTheDialogsPlace) {
    HWND askedOwner = reinterpret_cast<HWND>(1);
    std::string askedFolder;
    const auto answer = ReplaceOpenFileDialog([&](HWND owner, const std::string& folder) -> std::optional<std::string> {
        askedOwner = owner;
        askedFolder = folder;
        if (folder.empty()) return std::nullopt;  // cancelled
        return folder + "\\boom.mp3";
    });
    EXPECT_EQ(ChooseFileToOpen(nullptr, "C:\\run\\Music"), "C:\\run\\Music\\boom.mp3");
    EXPECT_EQ(askedOwner, nullptr);
    EXPECT_EQ(askedFolder, "C:\\run\\Music");
    EXPECT_EQ(ChooseFileToOpen(nullptr, ""), std::nullopt);
}

}  // namespace
