#pragma once
// The reusable-object pool shared by the object pool and the particle pool, keyed by an enumeration.
//
// Per configured entry there is one idle record and one handed-out record of the entry's type,
// appended in entry order; every lookup takes the first record of the type. Idle objects are inactive
// children of the pool's own object. Objects are held by weak reference: one destroyed while handed
// out (with the product it was attached to) stays listed but reads empty and is never handed out.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/pools/IPooledObject.h"
#include "game/util/EnumExtension.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

template <class Key>
struct PoolEntry {
    Key poolType{};
    int32_t startingCreateCount = 0;
    std::vector<ObjectTemplate> prefabs;
};

template <class Key>
struct PoolRecord {
    Key poolType{};
    std::vector<Ref<GameObject>> list;
};

template <class Key>
class Pool {
public:
    using Entry = PoolEntry<Key>;
    using Record = PoolRecord<Key>;

    // Builds the records and the starting objects under `home`.
    static void Setup(Transform& home, const std::vector<Entry>& entries, std::vector<Record>& onPools,
                      std::vector<Record>& actives) {
        for (const Entry& entry : entries) {
            onPools.push_back(Record{entry.poolType, {}});
            actives.push_back(Record{entry.poolType, {}});
            for (int32_t i = 0; i < entry.startingCreateCount; ++i) {
                GameObject* object = Make(entry, &home);
                if (object == nullptr) break;
                NotifyCreated(*object);
                object->transform().SetPosition(glm::vec3(0.0f));
                if (Record* idle = FindRecord(onPools, entry.poolType)) idle->list.emplace_back(object);
                object->SetActive(false);
            }
        }
    }

    static GameObject* GetItem(const std::vector<Entry>& entries, std::vector<Record>& onPools,
                               std::vector<Record>& actives, Key type, const glm::vec3& position,
                               Transform* parent) {
        const Entry* entry = FindEntry(entries, type);
        Record* idle = FindRecord(onPools, type);
        Record* handedOut = FindRecord(actives, type);
        if (entry == nullptr || idle == nullptr || handedOut == nullptr) {
            Log::Warning("The pool has no entry for " + EnumExtension::ToDescription(type) +
                         "; nothing handed out");
            return nullptr;
        }
        // Idle objects destroyed from outside (with their scene branch) read empty; drop them.
        std::erase_if(idle->list, [](const Ref<GameObject>& ref) { return !ref; });
        GameObject* object = nullptr;
        if (idle->list.empty()) {
            object = Make(*entry, parent);
            if (object == nullptr) return nullptr;
        } else {
            const int index = Random::Range(0, static_cast<int>(idle->list.size()));
            object = idle->list[static_cast<size_t>(index)].Get();
            idle->list.erase(idle->list.begin() + index);
            object->SetActive(true);
        }
        NotifyCreated(*object);
        object->transform().SetParent(parent, true);
        object->transform().SetPosition(position);
        handedOut->list.emplace_back(object);
        return object;
    }

    static void ReturnPool(Transform& home, std::vector<Record>& onPools, std::vector<Record>& actives,
                           GameObject* object, Key type) {
        if (object == nullptr) return;  // destroyed before it came back
        Record* idle = FindRecord(onPools, type);
        if (idle == nullptr) {
            Log::Warning("The pool has no entry for " + EnumExtension::ToDescription(type) + "; '" +
                         object->Name() + "' is not taken back");
            return;
        }
        if (Record* handedOut = FindRecord(actives, type)) {
            auto& list = handedOut->list;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->Get() == object) {
                    list.erase(it);
                    break;
                }
            }
        }
        idle->list.emplace_back(object);
        object->SetActive(false);
        object->transform().SetParent(&home, true);
    }

    static const Entry* FindEntry(const std::vector<Entry>& entries, Key type) {
        for (const Entry& entry : entries) {
            if (entry.poolType == type) return &entry;
        }
        return nullptr;
    }
    static Record* FindRecord(std::vector<Record>& records, Key type) {
        for (Record& record : records) {
            if (record.poolType == type) return &record;
        }
        return nullptr;
    }

private:
    static GameObject* Make(const Entry& entry, Transform* parent) {
        if (entry.prefabs.empty()) {
            Log::Warning("The pool entry for " + EnumExtension::ToDescription(entry.poolType) +
                         " has no templates; no object is made");
            return nullptr;
        }
        const int index = Random::Range(0, static_cast<int>(entry.prefabs.size()));
        GameObject* object = entry.prefabs[static_cast<size_t>(index)].Instantiate();
        if (object == nullptr) {
            Log::Warning("The pool template \"" + entry.prefabs[static_cast<size_t>(index)].Name() +
                         "\" is not registered; no object is made");
            return nullptr;
        }
        if (parent != nullptr) object->transform().SetParent(parent, false);
        return object;
    }
    static void NotifyCreated(GameObject& object) {
        if (auto* pooled = object.GetComponent<IPooledObject>()) pooled->ObjectCreated();
    }
};
