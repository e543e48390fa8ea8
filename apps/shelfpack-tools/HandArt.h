#pragma once

#include <string>
#include <vector>

// shelfpack-tools hand-art: draws the three pictures of the recording hand (pointing, tapping, swiping).
int HandArt(const std::vector<std::string>& args);
