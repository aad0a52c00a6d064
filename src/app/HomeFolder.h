// HomeFolder.h: the player's home folder: $HOME when it is an absolute path, else the home of the
// user in the password database (a program started without HOME, as some launchers and service
// managers do, still finds the player's data and options). "" when neither is known.
#pragma once

#include <string>

std::string HomeFolder();
// The same from a given HOME value (may be null), for tests.
std::string HomeFolderFrom(const char* home);
