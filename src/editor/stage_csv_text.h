// The text of one stage file as the editor reads it: 64 lines of 16 comma-separated integers (four
// layers of 16 rows), blank lines between them allowed.
#pragma once

#include "stage/stage_grid.h"

// Where a file stopped being readable: its line and field, both from 1; 0 and 0 for a file read whole.
// A file that is there but could not be read at all has the reading's errno instead.
struct CsvFault {
    int line = 0;
    int column = 0;
    int error = 0;
    bool Found() const { return line != 0 || error != 0; }
};

// Reads the open kit file into cells ([layer][x][y]), which the caller has filled with what unread cells
// are to hold. A UTF-8 byte-order mark at the start is skipped, as are blank lines and, between blocks,
// lines of commas alone (a spreadsheet's empty row). At the first field that is not a whole integer, a
// line that is short or long, an empty row within a block, or a file that ends early, the reading stops:
// the cells read so far keep their values and the result names the place.
CsvFault ReadFloorText(int handle, int (&cells)[kLayerCount][kFieldSize][kFieldSize]);
