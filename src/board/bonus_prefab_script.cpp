#include "board/bonus_prefab_script.h"

#include "platform/node.h"
#include "board/game_sounds.h"

namespace ember {

void BonusPrefabScript::FirstFrame() {
    for (auto* emitter : {&mySparkleParticles, &myBlueBubble, &myGreenBubble, &myRedBubble})
        if (*emitter) (*emitter)->Play();
}

void BonusPrefabScript::PlayExplosionParticles() {
    // The explosion waits switched off and stays once played out: a tile lit again bursts again.
    if (myExplosionParticles) {
        myExplosionParticles->GetNode().SetActive(true);
        myExplosionParticles->Play();
    }
    // The sparkle emitter alone: sparkles in the air live out their time.
    if (mySparkleParticles) mySparkleParticles->Stop(false);
    if (myAnimator) myAnimator->Play("BonusFlaskAnimation");
    if (GameSounds* sounds = GameSounds::Of(GetWorld())) sounds->PlayBonusSound();
}

void BonusPrefabScript::Describe(Kind<BonusPrefabScript>& k) {
    k.Field("myExplosionParticles", &BonusPrefabScript::myExplosionParticles);
    k.Field("mySparkleParticles", &BonusPrefabScript::mySparkleParticles);
    k.Field("myBlueBubble", &BonusPrefabScript::myBlueBubble);
    k.Field("myGreenBubble", &BonusPrefabScript::myGreenBubble);
    k.Field("myRedBubble", &BonusPrefabScript::myRedBubble);
    k.Field("myAnimator", &BonusPrefabScript::myAnimator);
    k.Operation("PlayExplosionParticles", &BonusPrefabScript::PlayExplosionParticles);
}

EMBER_REGISTER_KIND(BonusPrefabScript);

}  // namespace ember
