#pragma once

#include <string>
#include <vector>

// shelfpack-tools levels: takes the words after the command and gives the process exit code.
int LevelsCommand(const std::vector<std::string>& args);
