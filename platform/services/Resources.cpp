/*
 * Looks up resources in a registered table that is not copied, so it must outlive its use.
 */
#include "platform/services/Resources.h"

namespace Host {

namespace {
const ResourceEntry* table = nullptr;
std::size_t tableSize = 0;
}  // namespace

void RegisterResources(const ResourceEntry* entries, std::size_t count) {
    table = entries;
    tableSize = count;
}

const ResourceEntry* FindResource(int id, ResourceType type) {
    // The first match wins; before registration the size is 0.
    for (std::size_t i = 0; i < tableSize; ++i) {
        if (table[i].id == id && table[i].type == type) return &table[i];
    }
    return nullptr;
}

}  // namespace Host
