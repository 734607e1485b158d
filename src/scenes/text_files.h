// The stage and item texts, read once at start-up.
#pragma once

void LoadTextFiles();
