// The system's active audio outputs, as numbered by the library: 0 "No sound", 1 "Default" (the
// system's default output), then every output by its name.
#pragma once

#include <string>
#include <vector>

struct OutputDevice {
    std::string name;     // ANSI text
    std::string driver;   // the endpoint's identifier, ANSI text
    std::wstring endpoint;  // empty: the system's default output
};

// Reads the list afresh. Never empty: "No sound" and "Default" are always there.
std::vector<OutputDevice> ListOutputDevices();
