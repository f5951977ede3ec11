/*
 * Builds one view template in a running game, lets it run for two frames and gathers every broken
 * rule as a line of text. ProblemsOf looks first at the captured log, then at the paths the
 * template promises, and then CheckObject walks the active objects from the root down. All of them
 * add to one list, so a single call reports all problems instead of stopping at the first. The log
 * is shared by the whole process, so it has to be emptied just before the build.
 */
#include "scenes/template_check.h"

#include "harness/game_harness.h"
#include "platform/core/log.h"
#include "platform/core/strfmt.h"
#include "platform/render/font_library.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/kit.h"
#include "platform/ui/text_label.h"

namespace scenetest {
namespace {

using plat::ViewObject;

constexpr float kSlack = 1.0f;  // pixels of rounding at the canvas's edges

// The root gives its own name, and anything below it gives a path without the root's name, such as
// "Panel/Title". This is the form that Find and the template's references use.
std::string PathOf(const ViewObject& o, const ViewObject& root) {
    std::string path = o.name();
    if (&o == &root) return path;
    for (const ViewObject* p = o.parent(); p && p != &root; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

void CheckObject(const ViewObject& o, const ViewObject& root, plat::FontLibrary& fonts,
                 std::vector<std::string>& problems) {
    // Returning here skips the children too, so nothing under a hidden object is checked.
    if (!o.activeInHierarchy()) return;
    const std::string path = PathOf(o, root);
    if (auto* button = o.GetComponent<plat::Button>(); button && button->listenerCount() == 0) {
        problems.push_back(path + ": a button without an action");
    }
    if (auto* label = o.GetComponent<plat::TextLabel>()) {
        // The text is measured at the scale it is drawn at, which includes the scale of its
        // parents.
        const float ps = plat::DrawContext::PixelScale(o.rect().LocalToWorld());
        if (auto* fixed = o.GetComponent<plat::kit::FixedText>()) {
            // Both wordings are tried against the same box, whichever language the game runs in.
            // An empty wording is reported and still measured.
            for (const auto& [language, text] : {std::pair{"English", fixed->wording().english},
                                                 std::pair{"German", fixed->wording().german}}) {
                if (text.empty()) problems.push_back(path + ": no " + language + " text");
                if (!label->Fits(text, fonts, ps)) problems.push_back(path + ": \"" + text + "\" does not fit");
            }
        } else if (!label->Fits(label->text(), fonts, ps)) {
            problems.push_back(path + ": \"" + label->text() + "\" does not fit");
        }
    }
    if (o.GetComponent<plat::Graphic>()) {
        const plat::Rect r = o.rect().WorldRect();
        // With a width of 1080, a right edge at 1081 still passes and one at 1082 is reported.
        if (r.x < -kSlack || r.y < -kSlack || r.x + r.width > plat::Engine::kReferenceWidth + kSlack ||
            r.y + r.height > plat::Engine::kReferenceHeight + kSlack) {
            problems.push_back(plat::Format("%s: lies outside the canvas (%.0f, %.0f, %.0f x %.0f)", path.c_str(), r.x,
                                            r.y, r.width, r.height));
        }
    }
    for (const auto& child : o.children()) CheckObject(*child, root, fonts, problems);
}

// An unlocked level button writes its stars to the log when its page is drawn: level 1-1 of the
// first chapter, with none on a fresh start. The review request object says it asks the store.
bool LoggedOnPurpose(const std::string& templateName, const std::string& line) {
    // The line must match in full and belong to its own template: a "0" logged by any other
    // template is still a problem.
    return (templateName == "ChapterPage1" && line == "0") ||
           (templateName == "ReviewRequest" && line == "Request Review");
}

}  // namespace

std::vector<std::string> ProblemsOf(harness::GameHarness& game, plat::FontLibrary& fonts,
                                    const plat::RegisteredTemplate& entry) {
    plat::Engine& engine = game.engine();
    ViewObject& canvas = engine.CreateRoot("TemplateCheck");
    canvas.AddComponent<plat::Canvas>(100);
    ViewObject& parent = canvas.AddChild("Parent");
    parent.rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, entry.parentSize, {});
    // Cleared after the canvas is made and before the template is built, so that only lines from
    // the build and its two frames are held against it.
    plat::Log::ClearCaptured();
    ViewObject& root = engine.Instantiate(entry.build, &parent, entry.name);
    game.Step(2);

    std::vector<std::string> problems;
    for (const std::string& line : plat::Log::Captured()) {
        if (!LoggedOnPurpose(entry.name, line)) problems.push_back("logged \"" + line + "\"");
    }
    for (const std::string& path : entry.references) {
        if (!root.Find(path)) problems.push_back("no " + path);
    }
    CheckObject(root, root, fonts, problems);
    // The template hangs under this canvas and goes with it, so the next one starts without
    // leftovers. The problems are plain strings and outlive the objects they name.
    engine.Destroy(&canvas);
    game.Step();
    return problems;
}

}  // namespace scenetest
