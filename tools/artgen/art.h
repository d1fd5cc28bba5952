// Every picture the game ships, painted in code.
#pragma once

#include "canvas.h"

namespace artgen {

Canvas FlameSheet();
Canvas SmokePuff();
Canvas Spark();
Canvas Coal();
Canvas FlaskIcon();
Canvas TakenMark();
Canvas CheckMark();
Canvas Panel();
Canvas Button();
Canvas ToggleBox();
Canvas SliderKnob();
Canvas WoodTexture();
Canvas StoneTexture();
// A picture of a warm room with a board and furniture; `variant` picks the scene.
Canvas LoadingArt(int variant);

}  // namespace artgen
