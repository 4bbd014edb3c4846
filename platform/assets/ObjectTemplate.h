#pragma once
// Object templates: named factories that build a fresh object tree in the active scene. Templates are
// registered once at start-up by the content code; a field that holds a template holds an
// `ObjectTemplate` naming it. Instantiating runs the factory inside a scene build, so every creation
// call of the new tree has run when Instantiate returns.
#include <functional>
#include <string>
#include <string_view>

class GameObject;
class Scene;

class ObjectTemplate {
public:
    // Builds the tree in `scene` and returns its root, placed as the template places it, no parent.
    using Factory = std::function<GameObject*(Scene&)>;

    static void Register(std::string name, Factory factory);
    static bool IsRegistered(std::string_view name);

    ObjectTemplate() = default;
    explicit ObjectTemplate(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // Names a registered template.
    bool IsValid() const { return IsRegistered(name_); }
    // A new instance in the active scene, or nullptr when the template is not registered.
    GameObject* Instantiate() const;

    bool operator==(const ObjectTemplate&) const = default;

private:
    std::string name_;
};
