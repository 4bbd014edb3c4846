#pragma once
// The 3D models of the products, one per kind (see Look.h for the builders' conventions).
#include <glm/glm.hpp>
#include <vector>

#include "game/util/EnumController.h"

class GameObject;
class MeshRenderer;
class Scene;

struct ProductModel {
    GameObject* root = nullptr;
    // The renderer the game recolours: the first MeshRenderer in the tree (depth first, own object
    // first). It starts with the Blue product material.
    MeshRenderer* body = nullptr;
    // The colour symbol's badges (SymbolMesh), hidden: one on the face the camera sees, one under the
    // product for when it lands upside down. They carry the Blue symbol until their meshes are set.
    GameObject* symbolMarks = nullptr;
    std::vector<MeshRenderer*> symbolMarkFaces;
    // Size of a box collider centred on the root that holds the model, in the root's local units
    // (the model's bounds are centred on the root's origin).
    glm::vec3 colliderSize{0.0f};
};

// A product of the kind, about 0.35 to 0.6 world units across. The model is authored to lie on the
// table once the root is turned to Euler angles (90, 0, 0): seen from above it then shows its most
// recognisable face, with its top toward the far side of the table (the top of the screen).
ProductModel BuildProductModel(Scene& scene, ProductType kind);
