/*
 * Keeps the view templates in one list, in order of first registration.
 */
#include "platform/ui/template_registry.h"

namespace plat {
namespace {

// Built on the first call, so static initialisers in other files can register in whatever order
// they run.
std::vector<RegisteredTemplate>& Registry() {
    static std::vector<RegisteredTemplate> registry;
    return registry;
}

}  // namespace

void RegisterTemplate(RegisteredTemplate entry) {
    for (RegisteredTemplate& existing : Registry()) {
        if (existing.name == entry.name) {
            existing = std::move(entry);
            return;
        }
    }
    Registry().push_back(std::move(entry));
}

const std::vector<RegisteredTemplate>& RegisteredTemplates() { return Registry(); }

// Use the pointer before registering again, since a growing vector moves its entries.
const RegisteredTemplate* FindTemplate(const std::string& name) {
    for (const RegisteredTemplate& entry : Registry()) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

}  // namespace plat
