#pragma once

#include <string>
#include <vector>

// The commands of shelfpack-tools; each takes the words after its name and gives the process exit code.
int LevelsCommand(const std::vector<std::string>& args);
