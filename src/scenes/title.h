// The title scene: start and end items.
#pragma once

void UpdateTitle();
void DrawTitle();
