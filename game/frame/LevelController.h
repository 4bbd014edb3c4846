#pragma once
// Sits on the root of a level's content. Before its first frame it adds up the ordered products.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LevelScriptable;
class Box;

class LevelController : public Component {
public:
    Ref<Box> productBox;            // set on the template
    int32_t totalProductCount = 0;  // stored with the template, normally 0

    const LevelScriptable* ActiveLevelScriptable() const { return activeLevelScriptable_.get(); }
    void SetActiveLevelScriptable(std::shared_ptr<const LevelScriptable> level) {
        activeLevelScriptable_ = std::move(level);
    }
    Box* ProductBox() const { return productBox.Get(); }
    int32_t TotalProductCount() const { return totalProductCount; }
    void SetTotalProductCount(int32_t count) { totalProductCount = count; }

    void Start() override;

private:
    std::shared_ptr<const LevelScriptable> activeLevelScriptable_;  // set by the loader
};
