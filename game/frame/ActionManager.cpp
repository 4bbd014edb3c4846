#include "game/frame/ActionManager.h"

Func<GameObject*, PoolType, glm::vec3, Transform*> ActionManager::GetItemFromPool{HUB_SLOT};
Event<GameObject*, PoolType> ActionManager::ReturnItemToPool{HUB_SLOT};
Func<GameObject*, ParticleType, glm::vec3, Transform*> ActionManager::GetParticle{HUB_SLOT};
Event<GameObject*, ParticleType> ActionManager::ReturnParticleToPool{HUB_SLOT};
Func<std::shared_ptr<::GameData>> ActionManager::GameData{HUB_SLOT};
Event<std::shared_ptr<::GameData>> ActionManager::OnDataReaded{HUB_SLOT};
Event<std::shared_ptr<::GameData>> ActionManager::UpdateData{HUB_SLOT};
Event<float> ActionManager::SetMoney{HUB_SLOT};
Event<ProductType> ActionManager::ChangeActiveGroup{HUB_SLOT};
Func<ProductsGroup*> ActionManager::ActiveProductsGroup{HUB_SLOT};
Event<ProductType, LevelOrderColorType, Material*> ActionManager::ProductChoised{HUB_SLOT};
Event<Dragable*> ActionManager::ActiveDragable{HUB_SLOT};
Event<> ActionManager::ProductChoisingComplated{HUB_SLOT};
Event<> ActionManager::OrderComplated{HUB_SLOT};
Event<> ActionManager::GiveTheMoney{HUB_SLOT};
Event<> ActionManager::CollectAllMonies{HUB_SLOT};
Event<ProductType, LevelOrderColorType> ActionManager::UndoChoised{HUB_SLOT};

// Every slot enrolled itself with the registry when it was constructed.
void ActionManager::ClearActionManagerData() { HubSlotRegistry::ClearAll(); }
