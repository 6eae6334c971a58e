// The win-rate plot of a balance run as a PNG: per level, each player's share of seeds won
// at one and at three stars, with the goal line.
#pragma once

#include <string>
#include <vector>

#include "tools/balance/report.h"

namespace balance {

// Draws the plot and writes it to `path`; false with a reason when it cannot.
bool writePlot(const std::vector<LevelRow>& rows, const std::string& path, std::string* error);

}  // namespace balance
