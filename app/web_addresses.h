// Every web address the program shows or opens: the two pages the embedded browser shows and the
// four entries of the about page. All are https addresses of reserved example domains; the
// browser may show only pages of its page's host.
#pragma once

// The software page and the questions page, shown in the embedded browser by their tabs.
inline constexpr char kSoftwarePageAddress[] = "https://www.example.com/software.html";
inline constexpr char kQuestionsPageAddress[] = "https://www.example.com/questions.html";

// The maker's web site and the company's: scheme and host only, each both a link's caption and
// the address it opens.
inline constexpr char kMakerSiteAddress[] = "https://www.example.com";
inline constexpr char kCompanySiteAddress[] = "https://www.example.net";

// The shop's chat entry: the shop's name ("音效助手") percent-encoded once as UTF-8 and once as
// GBK, and the platform's ids of the seller and the shop.
inline constexpr char kShopChatAddress[] =
    "https://shop.example.org/chat?shop=%E9%9F%B3%E6%95%88%E5%8A%A9%E6%89%8B"
    "&shopGbk=%D2%F4%D0%A7%D6%FA%CA%D6&sellerId=10001&shopId=20002";

// The maker's personal chat entry, with the maker's account number.
inline constexpr char kPersonalChatAddress[] = "https://im.example.org/chat?account=10000";
