// Marks of the program's start-up steps, for a timing build of the program: the program marks the
// end of each step by name; a build that installs a recorder (the start-up benchmark's) keeps
// them, any other build pays one test per mark.
#pragma once

// Called with the name of the step that has just ended (a literal: kept by pointer).
using StartupRecorder = void (*)(const char* step);

// Installs the recorder (null: none) for the rest of the process.
void SetStartupRecorder(StartupRecorder recorder);
// Hands the step to the recorder, if there is one.
void MarkStartupStep(const char* step);

// Marks the beginning of a step that does not follow straight on from the mark before it (a part
// of the start run later, from the message loop): the next mark ends it.
inline constexpr char kStageBeginMark[] = "stage begins";
