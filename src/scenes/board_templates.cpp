/*
 * Makes the templates for what appears on the board: pieces, their coins, killed pieces, blocks
 * and explosions. Each function returns one or more closures that build the view when they are
 * later run on an object, so values they need are captured by copy. PlaceInCell gives all but the
 * coin the same anchoring, and pieces and explosions also get an animator with clips set up here.
 */
#include "scenes/board_templates.h"

#include <cmath>

#include "board/killed_piece.h"
#include "board/node_piece.h"
#include "board/node_piece_animator.h"
#include "platform/ui/animation_clips.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/kit.h"

namespace game {
namespace {

constexpr plat::Vec2 kCell{64.0f, 64.0f};
constexpr plat::Vec2 kTopLeft{0.0f, 1.0f};  // the board's origin

// The anchor is the board's top left corner but the pivot is the object's middle, so a position
// means the centre of the cell, and larger or smaller objects stay centred on it.
void PlaceInCell(plat::ViewObject& root, plat::Vec2 size = kCell) {
    root.rect().SetAnchors(kTopLeft, kTopLeft);
    root.rect().SetPivot({0.5f, 0.5f});
    root.rect().SetSizeDelta(size);
}

}  // namespace

plat::ViewTemplate PieceCoinTemplate() {
    return [](plat::ViewObject& root) {
        root.SetName("Coin");
        // With {0, 1} as the top left, {1, 0} is the bottom right corner, where the coin sits at
        // 30 by 30 in a 64 by 64 piece.
        root.rect().Place({1.0f, 0.0f}, {1.0f, 0.0f}, {30, 30}, {0, 0});
        plat::kit::Picture(root, "pieceCoin");
    };
}

plat::ViewTemplate PieceTemplate() {
    return [](plat::ViewObject& root) {
        PlaceInCell(root);
        root.AddComponent<NodePiece>().coinPrefab = PieceCoinTemplate();
        // The picture is a child so that the clips scale and turn only it, leaving the root's
        // place and size on the board alone.
        plat::ViewObject& picture = plat::kit::Filling(root, "Picture");
        plat::kit::Picture(picture, plat::Sprite{}, true);
        plat::Animator& animator = picture.AddComponent<plat::Animator>();
        plat::AnimationClip idle;
        idle.name = "Idle";
        idle.length = 0.0f;
        // Ignores the time and puts scale and rotation back to neutral, so a clip that ran before
        // leaves no tilt or stretch behind.
        idle.apply = [](plat::ViewObject& target, float) {
            target.rect().SetLocalScale({1, 1});
            target.rect().SetRotation(0);
        };
        animator.AddClip(idle);
        plat::AnimationClip swing = plat::SwingClip("Swing", 0.6f, 12.0f);
        // Swing leads back to Idle by itself, which also makes the piece ready to swing again.
        swing.next = "Idle";
        animator.AddClip(swing);
        animator.AddClip(plat::PulsateClip("Pulsate", 1.2f, 0.92f, 1.06f));
        animator.AddClip(plat::ScalePopClip("Exploding", 0.3f));
        animator.SetDefaultState("Idle");
        animator.AddTrigger("Pulsate", "Pulsate");
        animator.AddTrigger("Exploding", "Exploding");
        // Unlike the two triggers above, this one names a starting state.
        animator.AddTransition("Idle", "Swing", "Swing");  // bombs keep pulsing
        picture.AddComponent<NodePieceAnimator>();
    };
}

plat::ViewTemplate KilledPieceTemplate(float speed, float gravity) {
    return [speed, gravity](plat::ViewObject& root) {
        // A killed piece is 64 * 0.8 = 51.2 on each side, a little smaller than the piece it
        // stands for.
        PlaceInCell(root, kCell * 0.8f);
        plat::kit::Picture(root, plat::Sprite{});
        KilledPiece& decoration = root.AddComponent<KilledPiece>();
        decoration.speed = speed;
        decoration.gravity = gravity;
    };
}

std::vector<plat::ViewTemplate> BlockTemplates() {
    std::vector<plat::ViewTemplate> looks;
    for (const char* sprite : {"blockGrassStone", "blockIce", "blockEmeraldCrystal", "blockCastleBrick"}) {
        // Copying the pointer is enough, as it refers to a string literal that lives as long as
        // the program.
        looks.push_back([sprite](plat::ViewObject& root) {
            PlaceInCell(root);
            root.SetName("Block");
            plat::kit::Picture(root, sprite);
        });
    }
    return looks;
}

std::vector<plat::ViewTemplate> ExplosionTemplates(int kinds) {
    std::vector<plat::ViewTemplate> effects;
    // Sprite numbers start at 1 while the list starts at 0: for 3 kinds, entry 0 shows explosion1
    // and entry 2 shows explosion3. A count of 0 or less gives an empty list.
    for (int kind = 1; kind <= kinds; ++kind) {
        effects.push_back([kind](plat::ViewObject& root) {
            PlaceInCell(root, kCell * 2.0f);
            root.SetName("Explosion");
            plat::Image& image = plat::kit::Picture(root, plat::Sprite("explosion" + std::to_string(kind)));
            plat::Animator& animator = root.AddComponent<plat::Animator>();
            plat::AnimationClip burst;
            burst.name = "Explode";
            burst.length = 0.4f;
            // The clip refers to the Image on this same object, so it must not run after that
            // Image is gone.
            burst.apply = [&image](plat::ViewObject& target, float t) {
                // The 0.4 is the clip's length and has to change with it, or k would not end at 1.
                // The root grows fast and then slows, while the fade starts slowly: at t = 0.1, k
                // is 0.25, the scale 0.4 + 0.5 = 0.9 and the alpha about 0.94; at the end they are
                // 1.4 and 0.
                float k = t / 0.4f;
                float scale = 0.4f + 1.0f * std::sqrt(k);
                target.rect().SetLocalScale({scale, scale});
                plat::Color c = image.color();
                c.a = 1.0f - k * k;
                image.SetColor(c);
            };
            animator.AddClip(burst);
            animator.SetDefaultState("Explode");
            animator.Play("Explode");
        });
    }
    return effects;
}

}  // namespace game
