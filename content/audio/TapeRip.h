#pragma once
// The sound of the tape being pulled across the box: a rip made of short grains, one for every
// twentieth of the way the tape goes on, so that it sounds while the swipe moves the tape, rattles
// slowly for a slow pull, stops when the swipe stops, and rises in pitch towards the seal. Pulling
// back over tape already laid makes no sound; tape that sprang back to its start sounds again.
class TapeRip {
public:
    static constexpr int GRAINS = 20;            // grains over the whole pull
    static constexpr float START_PITCH = 0.85f;  // of the first grain
    static constexpr float END_PITCH = 1.25f;    // of the last

    // The tape's progress for the tape head's local x: 0 at its start, 1 at the seal.
    static float Progress(float headLocalX);

    // A new box: the tape starts again.
    void Reset() { grains_ = 0; }
    // Call every frame while the tape may be pulled, with its progress (0..1). Raises the tape cue
    // once when the tape has passed the next twentieth beyond its furthest point so far (once a
    // frame at most, however far it went, so that a fast swipe never piles grains up); returns
    // whether it did. Back at the start (a swipe let go too soon), the pull starts over.
    bool Follow(float progress);
    int Grains() const { return grains_; }

private:
    int grains_ = 0;  // twentieths of the pull sounded so far
};
