/*
 * Builds the view trees of the dialogue pop-up and the tutorial pop-up, and hands the story
 * content to the dialogue manager. Each template returns a function that fills the root it is
 * given: it puts the screen component on the root, creates the views below it and stores their
 * addresses in the component, which works on them from then on. Registration uses the same
 * templates but feeds them the longest texts of the content, so the registered pop-ups show the
 * tightest fit.
 */
#include "scenes/dialogue_templates.h"

#include <algorithm>

#include "platform/ui/animation_clips.h"
#include "platform/ui/button.h"
#include "platform/ui/kit.h"
#include "platform/ui/template_registry.h"
#include "records/game_content.h"
#include "scenes/pop_up_templates.h"
#include "story/dialogue_manager.h"
#include "story/tutorial_screen.h"
#include "ui/dialogue_screen.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;
using plat::kit::kBottom;
using plat::kit::kTopLeft;

constexpr Vec2 kDialogueSize{1000, 470};
constexpr float kPortraitSize = 330.0f;
constexpr Vec2 kTutorialSize{1000, 400};
constexpr float kIndicatorSize = 90.0f;
constexpr float kIndicatorPitch = 104.0f;
const kit::LabelStyle kHint{32.0f, plat::Color::Hex(0x8a6a50), plat::TextAnchor::MiddleRight, false};

// The longest of the texts, by the bytes they take.
const std::string& Longest(const std::vector<const std::string*>& texts) {
    // Static because a reference to it is returned when the list is empty or holds nothing but
    // empty strings.
    static const std::string none;
    const std::string* longest = &none;
    // The strict comparison keeps the first of equals: for sizes 4, 7, 7 the second text wins. A
    // letter such as "ü" takes two bytes in UTF-8, so German texts count slightly longer than they
    // look.
    for (const std::string* t : texts) longest = t->size() > longest->size() ? t : longest;
    return *longest;
}

// The root must already carry a DialogueScreen. Name and line are picked separately, so the pair
// shown need not occur together in the content.
void FillWithLongestLine(ViewObject& root) {
    std::vector<const std::string*> names;
    std::vector<const std::string*> lines;
    const DialogueContent& content = Content().dialogues;
    // The random sentences are a single Dialogue outside the list, so they go in first and the
    // loop below covers both sources.
    std::vector<const game::Dialogue*> all = {&content.randomSentences};
    for (const game::Dialogue& d : content.dialogues) all.push_back(&d);
    for (const game::Dialogue* d : all) {
        for (const DialoguePiece& piece : d->dialoguePieces) {
            // Both languages share one pool, so the longer of the two wins whichever language is
            // active. The pointers borrow the content's own strings.
            names.insert(names.end(), {&piece.character._name, &piece.character.deName});
            lines.insert(lines.end(), {&piece.text, &piece.deText});
        }
    }
    root.GetComponent<DialogueScreen>()->Show(Longest(names), Longest(lines), "profileIconRira");
}

}  // namespace

plat::ViewTemplate DialogueScreenTemplate() {
    return [](ViewObject& root) {
        root.SetName("DialogueScreen");
        root.SetTag("PopUp");
        root.rect().Stretch();
        // Added before the panel, because later children are drawn over earlier ones.
        kit::MakeBackdrop(root.AddChild("Backdrop"));
        // The whole pop-up is the button that goes on.
        root.AddComponent<plat::Button>();
        DialogueScreen& screen = root.AddComponent<DialogueScreen>();
        ViewObject& panel = kit::Panel(root, "Panel", kBottom, kDialogueSize, {0, 400});
        // The speaker stands on the panel's upper left corner, half in front of it.
        ViewObject& portrait = kit::Placed(panel, "Portrait", kTopLeft, {kPortraitSize, kPortraitSize}, {30, 250});
        screen.image = &kit::Picture(portrait, plat::Sprite{});
        screen.image->SetPreserveAspect(true);
        // The x offset of 390 is the portrait's 30 plus its width of 330 and a gap of 30, so the
        // name starts clear of the picture.
        ViewObject& plate = kit::Placed(panel, "NamePlate", kTopLeft, {560, 110}, {390, 55});
        kit::SlicedPicture(plate, "banner", 54).SetBorders(54, 54, 0, 0);
        screen.characterText = &kit::ValueLabel(kit::Centred(plate, "Name", {440, 76}, {0, 6}), "",
                                                {kit::kTitleSize * 0.8f, kit::kOnButton});
        screen.characterText->SetBestFit(true, 28.0f);
        ViewObject& content = kit::Centred(panel, "Content", {880, 240}, {0, -25});
        screen.contentText = &kit::ValueLabel(content, "", {.bold = false});
        screen.contentText->SetBestFit(true, 30.0f);
        kit::Label(kit::Placed(panel, "Hint", {1.0f, 0.0f}, {600, 50}, {-50, 28}),
                   {"Tap to go on", "Tippe, um weiterzulesen"}, kHint);
    };
}

plat::ViewTemplate TutorialScreenTemplate(const TutorialSteps& steps) {
    // The steps are captured by value: RegisterDialogueTemplates passes a local that is gone by
    // the time the template runs.
    return [steps](ViewObject& root) {
        // No backdrop: the board stays live and in view below the panel, which alone takes taps;
        // the panel covers the top bar for as long as it is open.
        root.SetName("TutorialScreen");
        root.SetTag("PopUp");
        root.rect().Stretch();
        root.AddComponent<plat::Button>();
        TutorialScreen& tutorial = root.AddComponent<TutorialScreen>();
        tutorial.enExplanations = steps.enExplanations;
        tutorial.deExplanations = steps.deExplanations;
        ViewObject& panel = kit::Panel(root, "Panel", {0.5f, 1.0f}, kTutorialSize, {0, -225});
        ViewObject& text = kit::Centred(panel, "Text", {900, 170}, {0, 75});
        tutorial.tutorialText = &kit::ValueLabel(text, "", {.bold = false});
        tutorial.tutorialText->SetBestFit(true, 30.0f);
        plat::Animator& anim = text.AddComponent<plat::Animator>();
        anim.AddClip(plat::ScalePopClip("next", 0.35f));
        // The trigger's name is read from the component itself, so both sides agree on it; "next"
        // must match the name of the clip added above.
        anim.AddTrigger(tutorial.nextTutorialTrigger, "next");
        // Unscaled time lets the pop play even while the game's time scale is slowed or zero.
        anim.SetUseUnscaledTime(true);
        tutorial.anim = &anim;
        // The row is sized by the number of pictures, not of texts. Five pictures give 5 * 104 =
        // 520.
        const float rowWidth = kIndicatorPitch * static_cast<float>(steps.indications.size());
        ViewObject& row = kit::Centred(panel, "Indications", {rowWidth, kIndicatorSize}, {-175, -105});
        for (size_t i = 0; i < steps.indications.size(); ++i) {
            // The 7 centres a slot of 90 in its pitch of 104, as (104 - 90) / 2. The third slot
            // therefore starts at 2 * 104 + 7 = 215. Names count from 1, and registration refers
            // to "Step1".
            ViewObject& slot = kit::Placed(row, "Step" + std::to_string(i + 1), {0.0f, 0.5f},
                                           {kIndicatorSize, kIndicatorSize},
                                           {kIndicatorPitch * static_cast<float>(i) + 7.0f, 0});
            plat::Image& picture = kit::Picture(slot, steps.indications[i]);
            picture.SetPreserveAspect(true);
            // Pushed in step order, so entry i is the picture of step i.
            tutorial.indications.push_back(&picture);
        }
        // No click action is given here; the tutorial component receives the button instead.
        tutorial.skipTutorial = &kit::TextButton(panel, "Skip", {"Skip", "Überspringen"}, kit::ButtonKind::No, kBottom,
                                                 {360, 100}, {295, 95}, nullptr);
    };
}

// Adds no views, just the component with its characters, dialogues and random sentences.
void BuildDialogueManager(ViewObject& root) {
    DialogueManager& manager = root.AddComponent<DialogueManager>();
    const DialogueContent& content = Content().dialogues;
    manager.characters = content.characters;
    manager.dialogues = content.dialogues;
    manager.randomSentences = content.randomSentences;
}

void RegisterDialogueTemplates() {
    plat::RegisterTemplate({"DialogueScreen",
                            [](ViewObject& root) {
                                // The template has to run first, since the fill looks up the
                                // DialogueScreen it adds.
                                DialogueScreenTemplate()(root);
                                FillWithLongestLine(root);
                            },
                            {"Panel/Portrait", "Panel/NamePlate/Name", "Panel/Content"}});
    // Every step with the longest text in both languages.
    TutorialSteps longest = Content().tutorial;
    std::vector<const std::string*> texts;
    for (const std::string& t : longest.enExplanations) texts.push_back(&t);
    // A copy, because Longest returns a reference into the very list that is overwritten below.
    const std::string en = Longest(texts);
    // Emptied so that English texts do not compete with the German ones.
    texts.clear();
    for (const std::string& t : longest.deExplanations) texts.push_back(&t);
    const std::string de = Longest(texts);
    // Overwriting in place keeps the number of steps, so texts and pictures still line up.
    std::fill(longest.enExplanations.begin(), longest.enExplanations.end(), en);
    std::fill(longest.deExplanations.begin(), longest.deExplanations.end(), de);
    plat::RegisterTemplate({"TutorialScreen", TutorialScreenTemplate(longest),
                            {"Panel/Text", "Panel/Indications/Step1", "Panel/Skip"}});
}

}  // namespace game
