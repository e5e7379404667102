// The about page: two picture buttons that open the maker's chat entries and two links to the
// maker's web sites, all opened in the user's browser: the shop's chat through the system's URL
// handler (run by the script host's shell object), the others through the shell's "open".
#pragma once

#include <string>

// Whether the text is an https address (as ParseWebAddress reads it).
bool IsSecureWebAddress(const std::string& address);
// Hands an https address to the user's browser (through the shell's "open"). Any other address,
// plain http included, is refused: false, nothing starts.
bool OpenSecureWebAddress(const std::string& address);
