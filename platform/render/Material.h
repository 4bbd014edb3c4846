#pragma once
// A surface look shared by mesh renderers: a base colour lit by the scene's light, and how glossy it
// is (0 matte, as card and wood; towards 1 a sharp bright highlight, as tape and plastic). Materials
// are assets: created once by the content code and shared, never owned by a scene object.
#include <glm/glm.hpp>
#include <string>

class Material {
public:
    Material(std::string name, const glm::vec4& color) : name_(std::move(name)), color_(color) {}

    const std::string& Name() const { return name_; }
    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    float Gloss() const { return gloss_; }
    void SetGloss(float gloss) { gloss_ = gloss; }

private:
    std::string name_;
    glm::vec4 color_;
    float gloss_ = 0.0f;
};
