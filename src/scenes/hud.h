// The status strip above the play field: slimes left, stage and floor, time, the hardening sign.
#pragma once

void DrawHud();
