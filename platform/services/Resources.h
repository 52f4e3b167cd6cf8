// Resources carried inside the executable (the icon and the sounds), found by number.
#pragma once

#include <cstddef>

namespace Host {

enum class ResourceType { Icon, Wave };

struct ResourceEntry {
    int id;
    ResourceType type;
    const unsigned char* data;
    std::size_t size;
};

// The program registers its table once at start; later lookups search it.
void RegisterResources(const ResourceEntry* entries, std::size_t count);
const ResourceEntry* FindResource(int id, ResourceType type);

}  // namespace Host
