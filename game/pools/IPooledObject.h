#pragma once
// Implemented by a component of a pooled object that wants to hear when the pool makes it or hands it
// out. The pools call ObjectCreated only; ReturnPool is part of the interface for the object's own use.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void ObjectCreated() = 0;
    virtual void ReturnPool() = 0;
};
