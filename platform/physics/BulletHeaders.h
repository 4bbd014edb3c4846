#pragma once
// Bullet's headers, for platform/physics sources (include this instead of them).
//
// GCC's optimised builds flag Bullet's inline btBoxShape::getPlane as maybe-uninitialized once a TU
// instantiates a box shape's vtable; the code is Bullet's and correct, so the check is off for its
// headers only.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop
