// The about page: two picture buttons that open the maker's chat entries and two links to the
// maker's web sites, all opened in the user's browser.
#pragma once

#include <string>

// Hands an https address to the user's browser (through the shell's "open"). Any other address,
// plain http included, is refused: false, nothing starts.
bool OpenSecureWebAddress(const std::string& address);
