#pragma once
// Draws a shared mesh at its object's transform, in its material's colour times an optional tint
// (a per-object shade that leaves the shared material alone). Drawn by every camera whose culling
// mask takes the object's layer, with depth test and back faces culled; a colour whose alpha is
// below one is drawn blended after the solid objects. Without a mesh, or while the component is
// disabled, nothing is drawn. Without a material the mesh shows in a neutral grey.
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Registered.h"

class Material;
class Mesh;

class MeshRenderer : public Component {
public:
    static constexpr glm::vec4 NO_MATERIAL_COLOR{0.8f, 0.8f, 0.8f, 1.0f};

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // Materials are assets that outlive every scene; the renderer does not own its material.
    Material* GetMaterial() const { return material_; }
    void SetMaterial(Material* material) { material_ = material; }

    glm::vec4 Tint() const { return tint_; }
    void SetTint(const glm::vec4& tint) { tint_ = tint; }

    // Whether the mesh goes into the shadow map (when solid and on the main camera's layers). Off for
    // what only receives shadows, such as the floor under everything: one caster fewer to draw.
    bool CastsShadows() const { return castsShadows_; }
    void SetCastsShadows(bool casts) { castsShadows_ = casts; }
    // Whether the shadow map is looked up for its pixels (under a perspective camera). Off for what
    // lies outside the map's box anyway, such as the room: those pixels are shaded more cheaply.
    bool ReceivesShadows() const { return receivesShadows_; }
    void SetReceivesShadows(bool receives) { receivesShadows_ = receives; }

    // What is drawn: the material colour (or the neutral grey) times the tint.
    glm::vec4 Color() const;

private:
    std::shared_ptr<const Mesh> mesh_;
    Material* material_ = nullptr;
    glm::vec4 tint_{1.0f};
    bool castsShadows_ = true;
    bool receivesShadows_ = true;
    Registered<MeshRenderer> registered_{this};
};
