#pragma once
// Pitches for cues that climb as a level goes on (1 plays a sound as made, 2 an octave higher).

// The pick numbered `pick` of the level, from 1: each pick a step higher on a major scale, so that
// a level's picks sound like a little tune; from the twelfth pick on the pitch stays at the top.
float PickPitch(int pick);

// Bill `index` (from 0) of `count` bills flying to the counter: evenly from 1 up to 2, an octave.
float CoinPitch(int index, int count = 20);
