/*
 * Registers the bonus icon's kind with its one field, the taken mark.
 */
#include "fire/bonus_icon_script.h"

#include "platform/node.h"

namespace ember {

void BonusIconScript::Describe(Kind<BonusIconScript>& k) {
    k.Field("myBonusTaken", &BonusIconScript::myBonusTaken);
}
EMBER_REGISTER_KIND(BonusIconScript);

}  // namespace ember
