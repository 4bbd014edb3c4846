#pragma once
// Raw events from the window front end (mouse, and the first finger of a touch screen). Call these as
// the window reports events; they queue up and the next pointer steps apply them in order (Pointer.h).
// For a touch, report the finger's position with `Move` before its `Down` and `Up`.
class PointerFeed {
public:
    static void Move(float x, float y);  // screen pixels, origin bottom-left, y up
    static void Down();
    static void Up();
};
