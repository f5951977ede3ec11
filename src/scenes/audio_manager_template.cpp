/*
 * Adds an AudioManager to the given object and loads its clips. The single effects are set on
 * their own sources straight away, while the combo clips and the kitten dance song are only stored
 * in the component. The music source is set to loop but gets no clip here.
 */
#include "scenes/audio_manager_template.h"

#include "audio/audio_manager.h"
#include "platform/audio/clip_library.h"
#include "platform/scene/view_object.h"

namespace game {

void BuildAudioManager(plat::ViewObject& root) {
    AudioManager& audio = root.AddComponent<AudioManager>();
    audio.music.SetLoop(true);
    struct Effect {
        // A reference, so SetClip in the loop below reaches the component's own source.
        plat::AudioSource& source;
        const char* clip;
    };
    const Effect effects[] = {
        {audio.noMatch, "noMatch"},
        {audio.match, "match"},
        {audio.matchTier2, "matchTier2"},
        {audio.win, "win"},
        {audio.lose, "lose"},
        {audio.levelUnlocked, "levelUnlocked"},
        {audio.explosion, "explosion"},
        {audio.coin, "coin"},
        {audio.coinSpend, "coinSpend"},
        {audio.catDonationMode, "catDonationMode"},
        {audio.jump, "jump"},
        {audio.lordZividirariChest, "lordZividirariChest"},
        {audio.UIClickNeutral, "UIClickNeutral"},
    };
    for (const Effect& e : effects) e.source.SetClip(plat::LoadClip(e.clip));
    // Loads comboClip0 to comboClip4 in order, so on an empty list the position equals the number
    // in the name.
    for (int i = 0; i < 5; ++i) audio.comboClip.push_back(plat::LoadClip("comboClip" + std::to_string(i)));
    audio.kittenDanceSong = plat::LoadClip("kittenDanceSong");
}

}  // namespace game
