// The sound files the build puts beside the audio library's test program (make_fixtures.sh).
#pragma once

#include <string>

#include "platform/files.h"

inline std::string Fixture(const std::string& name) { return ProgramFolder() + name; }
