/*
 * Keeps one program-wide table of factories that Instantiate consults at each call, so a template
 * may be made before its name is registered.
 */
#include "platform/assets/ObjectTemplate.h"

#include <map>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
std::map<std::string, ObjectTemplate::Factory, std::less<>>& Factories() {
    static std::map<std::string, ObjectTemplate::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

void ObjectTemplate::Register(std::string name, Factory factory) {
    // Registering a name again replaces its factory.
    Factories()[std::move(name)] = std::move(factory);
}

bool ObjectTemplate::IsRegistered(std::string_view name) {
    return Factories().find(name) != Factories().end();
}

GameObject* ObjectTemplate::Instantiate() const {
    const auto found = Factories().find(name_);
    if (found == Factories().end()) return nullptr;
    // Copy: a factory may register templates of its own.
    const Factory factory = found->second;
    Scene& scene = SceneManager::ActiveScene();
    // Opened before the factory runs, so creation calls wait for the whole tree.
    Scene::BuildScope build(scene);
    return factory(scene);
}
