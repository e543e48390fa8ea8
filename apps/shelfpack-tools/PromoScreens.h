#pragma once

#include <string>
#include <vector>

// shelfpack-tools promo-screens: plays the recording scene in a hidden window and writes screenshots of the hand,
// the end card and the fail card.
int PromoScreens(const std::vector<std::string>& args);
