// The open-URL command: a web address (or an address of the program's own, as written) opened by
// the system's handler for it; and a link run
// through the system's URL handler by the Windows Script Host's shell object.
#pragma once

#include <functional>
#include <string>

#include "platform/com_object.h"
#include "platform/scoped_replacement.h"

// Hands an http or https address (as ParseWebAddress reads them) to the shell with the verb
// "open", shown normally, so that the user's browser opens it. Any other text (a file, a share, a
// program, a script address, another scheme) is refused and nothing starts. True when the address
// was handed on and the shell took it.
bool OpenWebAddress(const std::string& address);

// Hands the address to the shell with the verb "open" as it is written, no owner window, empty
// parameters and folder, shown normally: the shell decides what opens it (a browser, a file's
// program, a folder's window). For addresses the program itself chose only. True when the shell
// took it.
bool OpenAddress(const std::string& address);

// What OpenWebAddress and OpenAddress hand an address to: the shell, unless replaced.
using WebAddressOpener = std::function<bool(const std::string& address)>;
// Puts opener in the shell's place until the returned object ends (tests record addresses so and
// never open anything).
ScopedReplacement<WebAddressOpener> ReplaceWebAddressOpener(WebAddressOpener opener);

// The command line that has the system's URL handler open a link:
// "rundll32.exe url.dll,FileProtocolHandler " (one space) followed by the link as it is.
std::string FileProtocolHandlerCommand(const std::string& link);

// Runs FileProtocolHandlerCommand(link) through the "WScript.Shell" automation object's Run, its
// window style left out and without waiting for the command to end; COM is initialised around the
// call. The link is not looked at: callers hand it only addresses they trust. True when the shell
// object took the command.
bool OpenLinkWithShell(const std::string& link);

// What makes the shell object: a new "WScript.Shell", unless replaced.
using ShellObjectMaker = std::function<ComObject()>;
// Puts maker in its place until the returned object ends (tests hand an object of their own that
// records the call and runs nothing).
ScopedReplacement<ShellObjectMaker> ReplaceShellObjectMaker(ShellObjectMaker maker);
