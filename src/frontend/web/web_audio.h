// The game's mixer played through Web Audio: a script processor node pulls stereo frames from
// the mixer on the page's thread. Browsers keep audio locked until the player touches the page,
// so the context starts suspended and resumes on the first touch, click or key. While it is not
// running, the world's frame clock advances the mixer (as with no sound card), so "is playing"
// never stalls.
#pragma once

namespace ember {
class Mixer;
}

namespace ember::web {

void StartWebAudio(Mixer& mixer);
// Once a frame: hands the mixer to the audio context while it runs, back to the frame clock when not.
void FollowWebAudio();
// Hidden page: the sound stops with the game.
void SetWebAudioPaused(bool paused);

}  // namespace ember::web
