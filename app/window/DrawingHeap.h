#pragma once
// The C library's heap, set up for a process that draws. A software GL driver allocates and frees
// large buffers around every draw; with glibc's defaults the freed top of the heap is handed back to
// the system and faulted in again on the next draw, which cost about two thirds of a drawn frame.
// Called when a window opens (the game, the screenshots, the benchmarks, the rendered tests); does
// nothing on other C libraries.
void KeepHeapForDrawing();
