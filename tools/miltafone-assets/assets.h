// The groups of files the generator writes.
#pragma once

void ListTiles();
void WriteImages();
void WriteSounds();
