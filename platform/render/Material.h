#pragma once
// A surface look shared by mesh renderers: a base colour lit by the scene's light. Materials are
// assets: created once by the content code and shared, never owned by a scene object.
#include <glm/glm.hpp>
#include <string>

class Material {
public:
    Material(std::string name, const glm::vec4& color) : name_(std::move(name)), color_(color) {}

    const std::string& Name() const { return name_; }
    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

private:
    std::string name_;
    glm::vec4 color_;
};
