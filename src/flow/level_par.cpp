/*
 * Finds the live level's par; a missing behaviour and a negative value both read as 0, so callers
 * test one value.
 */
#include "flow/level_par.h"

#include "platform/world.h"

namespace ember {

int LevelPar::Of(World& aWorld) {
    LevelPar* par = aWorld.FindBehaviour<LevelPar>();
    return par && par->myPar > 0 ? par->myPar : 0;
}

void LevelPar::Describe(Kind<LevelPar>& k) { k.Field("myPar", &LevelPar::myPar); }

EMBER_REGISTER_KIND(LevelPar);

}  // namespace ember
