// The open-URL command: a web address opened by the system's handler for it.
#pragma once

#include <functional>
#include <string>

#include "platform/scoped_replacement.h"

// Hands an http or https address (as ParseWebAddress reads them) to the shell with the verb
// "open", shown normally, so that the user's browser opens it. Any other text (a file, a share, a
// program, a script address, another scheme) is refused and nothing starts. True when the address
// was handed on and the shell took it.
bool OpenWebAddress(const std::string& address);

// What an accepted address is handed to: the shell, unless replaced.
using WebAddressOpener = std::function<bool(const std::string& address)>;
// Puts opener in the shell's place until the returned object ends (tests record addresses so and
// never open anything).
ScopedReplacement<WebAddressOpener> ReplaceWebAddressOpener(WebAddressOpener opener);
