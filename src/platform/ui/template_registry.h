#pragma once
// Every view template of the game, by name, so that one check can build each of them and hold it
// to the rules all views share (see tests/scenes/view_templates_test.cpp).
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/view_object.h"

namespace plat {

struct RegisteredTemplate {
    std::string name;
    ViewTemplate build;
    // Paths below the template's root that code looks up after building it.
    std::vector<std::string> references;
    // The size of the parent it is made under, in canvas units: the whole canvas unless it belongs
    // inside something smaller (a piece in the board).
    Vec2 parentSize{1080.0f, 1920.0f};
};

// Adds a template, or replaces the one of the same name.
void RegisterTemplate(RegisteredTemplate entry);
const std::vector<RegisteredTemplate>& RegisteredTemplates();
const RegisteredTemplate* FindTemplate(const std::string& name);

}  // namespace plat
