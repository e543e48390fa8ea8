#pragma once

#include <string>
#include <vector>

// The capture tools: gallery, goals, widths and level-captures (see Captures.cpp).
int GalleryCommand(const std::vector<std::string>& args);
int GoalsCommand(const std::vector<std::string>& args);
int WidthsCommand(const std::vector<std::string>& args);
int LevelCapturesCommand(const std::vector<std::string>& args);
