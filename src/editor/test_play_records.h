// A test play is the designer's, not the player's: while it runs nothing is saved, and the player's
// records in memory go back to what they were when it ends.
#pragma once

// Keeps the records and switches saving off; while a test play runs already, nothing more.
void BeginTestPlayRecords();
// Puts back the records and the saving switch kept by the begin; nothing without one.
void EndTestPlayRecords();
