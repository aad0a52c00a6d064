// FatalError.h: the error that ends the program, told to the player in the window before it ends.
//
// Rules callers rely on:
//  - Code that meets an error the game cannot go on from raises it once, where it is met, with a
//    sentence a player understands and the errno of the cause ("No space left on device"); the
//    first one raised in a run is the one shown. Raising also writes the sentence and the cause
//    as one line to log.txt and standard error.
//  - ShowFatalErrorScreen draws the raised error (or, when none was raised, a general one that
//    points to log.txt) over the whole window, with the cause and the play data folder, until a
//    key is pressed or the window is closed; headless runs show it until their frames run out.
//    The program then ends with the exit code of a start-up error.
#pragma once

#include <string>
#include <vector>

void RaiseFatalError(const std::string& what, int errnoCause = 0);
bool FatalErrorRaised();
void ClearFatalError();
// The lines the screen shows, title first.
// Long sentences are broken between words to fit the screen; `pointToLog` adds where log.txt is.
std::vector<std::string> FatalErrorLines(bool pointToLog = true);
void ShowFatalErrorScreen(bool pointToLog = true);
