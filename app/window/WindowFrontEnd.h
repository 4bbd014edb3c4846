#pragma once
// The two front ends that show the game through OpenGL.
#include "app/CommandLine.h"

// Plays in a portrait window (540 x 960 points, resizable) with the measured frame time, capped at
// 0.1 s. Ends with 0 when the player closes the window or presses Escape (or after --frames frames),
// 2 for an unknown scene, 1 when there is no display or no usable OpenGL context (one line on stderr).
int RunWindow(const Options& options);

// Plays on the headless clock (fixed 1/60 s frames) up to `options.screenshotAt` seconds in a hidden
// window, renders that frame at 540 x 960 and writes it to `options.screenshot` as a PNG. 0 on
// success, 2 for an unknown scene, 1 when there is no display, no context or the file can't be written.
int RunScreenshot(const Options& options);
