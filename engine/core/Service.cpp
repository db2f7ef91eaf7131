/*
 * Keeps the one list of services, sorted by order at each addition; it holds plain pointers and
 * deletes none.
 */
#include "engine/core/Service.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Service*>& List() {
    // Made on first use, so a service constructed during static initialisation can already join.
    static std::vector<Service*> services;
    return services;
}
} // namespace

void Service::Add(Service* service) {
    std::vector<Service*>& list = List();
    if (std::find(list.begin(), list.end(), service) != list.end()) return;
    list.push_back(service);
    std::stable_sort(list.begin(), list.end(),
                     [](const Service* a, const Service* b) { return a->Order() < b->Order(); });
}

void Service::Remove(Service* service) {
    std::vector<Service*>& list = List();
    list.erase(std::remove(list.begin(), list.end(), service), list.end());
}

const std::vector<Service*>& Service::All() {
    return List();
}

} // namespace engine
