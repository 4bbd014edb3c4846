#pragma once
// What a Bullet collision object stands for. Each collider and rigid body owns one and hangs it on its
// Bullet object as the user pointer; the pair filter, trigger scan and ray casts read it. The owner
// takes its Bullet object out of the world before it goes, so a tag reached through Bullet is alive.
#include <cstdint>

class Collider;
class Rigidbody;

struct PhysicsTag {
    Collider* collider = nullptr;  // set on a lone collider's object (static or trigger)
    Rigidbody* body = nullptr;     // set on a body's object, and on a trigger that rides on a body
    uint32_t bodySerial = 0;       // colliders of one body never meet each other; 0 = no body
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;  // a non-kinematic body
    bool noShape = false;  // a body without any collider taking part: falls, touches nothing
};
