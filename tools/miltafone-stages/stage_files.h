// Turns the designs into the game's files.
#pragma once

#include <string>

// data/Stage/stageNN/stageNN-F.csv and EnemyNN-F.csv for all 64 slots; false with a message.
bool WriteAllStages(const std::string& root, std::string& error);
// data/text/*.txt in Shift-JIS; false with a message (a line too long for the message panel, say).
bool WriteAllTexts(const std::string& root, std::string& error);
