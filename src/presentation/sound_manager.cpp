/*
 * Plays the game's sounds on three audio channels and applies the player's sound settings to them.
 * Wake registers the instance, notes the channels' own volumes and then applies the effects
 * setting; FirstFrame starts the music afterwards. Fire and drag sounds share the effects channel
 * and change its pitch and clip, so one can affect the other, while the win, lose and click sounds
 * go to the interface channel. Missing clips and channels are skipped quietly, so a partly filled
 * template still runs.
 */
#include "presentation/sound_manager.h"

#include "progress/progress_keys.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/world.h"

namespace ember {

// The cast yields null when the registered sound player is of another class, so callers must check
// the result.
SoundManager* SoundManager::Of(World& aWorld) { return dynamic_cast<SoundManager*>(GameSounds::Of(aWorld)); }

void SoundManager::Describe(Kind<SoundManager>& k) {
    k.Field("EffectsSource", &SoundManager::EffectsSource);
    k.Field("GUISource", &SoundManager::GUISource);
    k.Field("MusicSource", &SoundManager::MusicSource);
    k.Field("myDragSounds", &SoundManager::myDragSounds);
    k.Field("myBackgroundMusic", &SoundManager::myBackgroundMusic);
    k.Field("myFireSounds", &SoundManager::myFireSounds);
    k.Field("myCompleteSound", &SoundManager::myCompleteSound);
    k.Field("myUIClickSound", &SoundManager::myUIClickSound);
    k.Field("myBumpSound", &SoundManager::myBumpSound);
    k.Field("myLoseSound", &SoundManager::myLoseSound);
    k.Field("myBonusSound", &SoundManager::myBonusSound);
    k.Field("LowPitchRange", &SoundManager::LowPitchRange);
    k.Field("HighPitchRange", &SoundManager::HighPitchRange);
    // PlayDragSound is overloaded; the cast picks the version without arguments, as the bare name
    // would be ambiguous here.
    k.Operation("PlayDragSound", static_cast<void (SoundManager::*)()>(&SoundManager::PlayDragSound));
    k.Operation("PlayBackgroundMusic", &SoundManager::PlayBackgroundMusic);
    k.Operation("PlayCompleteSound", &SoundManager::PlayCompleteSound);
    k.Operation("PlayMenuClickSound", &SoundManager::PlayMenuClickSound);
    k.Operation("PlayBumpSound", &SoundManager::PlayBumpSound);
    k.Operation("PlayLoseSound", &SoundManager::PlayLoseSound);
    k.Operation("PlayBonusSound", &SoundManager::PlayBonusSound);
    k.Operation("SetSoundEffectsOn", &SoundManager::SetSoundEffectsOn);
}
EMBER_REGISTER_KIND(SoundManager);

void SoundManager::Wake() {
    if (!Register()) GetWorld().Destroy(&GetNode());
    GetWorld().KeepAcrossLoads(&GetNode());
    // The volumes must be read before SetSoundEffectsOn below: with effects switched off it sets
    // both channels to 0, and that 0 would then be remembered as the volume to restore.
    if (EffectsSource) myEffectsVolume = EffectsSource->GetVolume();
    if (GUISource) myGUIVolume = GUISource->GetVolume();
    SetSoundEffectsOn(SettingIsOn(GetWorld().Prefs(), progress_keys::kSettingsSoundEffects));
}

// Works through volume alone: a sound in progress is muted, not stopped. It does not write the
// preference, so whoever changes the setting must store it separately.
void SoundManager::SetSoundEffectsOn(bool aOn) {
    if (EffectsSource) EffectsSource->SetVolume(aOn ? myEffectsVolume : 0.0f);
    if (GUISource) GUISource->SetVolume(aOn ? myGUIVolume : 0.0f);
}

void SoundManager::PlayOneShot(const Ref<AudioChannel>& aChannel, const ClipPtr& aClip) {
    if (aClip && aChannel) aChannel->PlayOneShot(aClip);
}

void SoundManager::PlayBumpSound() { PlayOneShot(EffectsSource, myBumpSound); }

void SoundManager::PlayLoseSound() { PlayOneShot(GUISource, myLoseSound); }

void SoundManager::PlayBonusSound() { PlayOneShot(EffectsSource, myBonusSound); }

void SoundManager::FirstFrame() {
    if (GetNode().IsDestroyPending()) return;  // a duplicate on its way out stays silent
    PlayBackgroundMusic(0);
}

void SoundManager::Play(const ClipPtr& clip) {
    if (!EffectsSource) return;
    EffectsSource->SetClip(clip);
    EffectsSource->Play();
}

void SoundManager::PlayMusic(const ClipPtr& clip) {
    if (!MusicSource) return;
    MusicSource->SetClip(clip);
    MusicSource->Play();
}

// Picks a clip and a slight pitch change at random, so that repeated sounds differ. The index is
// valid only because the integer Range leaves out its upper bound: three clips give 0, 1 or 2.
void SoundManager::RandomSoundEffect(const std::vector<ClipPtr>& clips) {
    if (clips.empty() || !EffectsSource) return;
    Random& rng = GetWorld().Rng();
    int i = rng.Range(0, static_cast<int>(clips.size()));
    float p = rng.Range(LowPitchRange, HighPitchRange);
    // A fire sound still sounding is cut off by the new one.
    EffectsSource->SetPitch(p);
    EffectsSource->SetClip(clips[i]);
    EffectsSource->Play();
}

void SoundManager::PlayDragSound(ObjectSize aSize) {
    // A busy effects channel drops the request, so calls repeated during a slide neither stack up
    // nor cut off a fire sound on the same channel.
    if (myDragSounds.empty() || !EffectsSource || EffectsSource->IsPlaying()) return;
    Random& rng = GetWorld().Rng();
    float p = 1.0f;
    switch (aSize) {
        // Large pieces sound deeper, at a random pitch from 0.7 to 1.0; the other sizes have a
        // fixed pitch and draw no random number for it.
        case ObjectSize::large: p = rng.Range(0.7f, 1.0f); break;
        case ObjectSize::medium: p = 1.0f; break;
        case ObjectSize::small: p = 2.0f; break;  // an octave above medium
        default: p = 1.0f; break;
    }
    int i = rng.Range(0, static_cast<int>(myDragSounds.size()));
    PlayDragSoundAt(p, i);
}

// Unlike the sized version, this one plays even while the channel is busy, and takes its pitch
// from LowPitchRange to HighPitchRange.
void SoundManager::PlayDragSound() {
    if (myDragSounds.empty() || !EffectsSource) return;
    Random& rng = GetWorld().Rng();
    int i = rng.Range(0, static_cast<int>(myDragSounds.size()));
    float p = rng.Range(LowPitchRange, HighPitchRange);
    PlayDragSoundAt(p, i);
}

// Checks nothing itself: both callers have already made sure that the channel exists and that the
// index lies within myDragSounds.
void SoundManager::PlayDragSoundAt(float pitch, int index) {
    EffectsSource->SetPitch(pitch);
    EffectsSource->SetClip(myDragSounds[index]);
    EffectsSource->PlayOneShot(myDragSounds[index]);
}

void SoundManager::PlayBackgroundMusic(int aIndex) {
    // Music is on unless the player switched it off: a first start plays from the first frame.
    if (myBackgroundMusic.empty() ||
        !SettingIsOn(GetWorld().Prefs(), progress_keys::kSettingsMusic))
        return;
    // An index the list does not have leaves the music as it is.
    if (aIndex < 0 || aIndex >= static_cast<int>(myBackgroundMusic.size()) || !MusicSource) return;
    // Starts the track from the beginning even if it is the one already playing. The fixed volume
    // of 0.3 replaces whatever the template gave the music channel.
    MusicSource->Stop();
    MusicSource->SetPitch(1);
    MusicSource->SetClip(myBackgroundMusic[aIndex]);
    MusicSource->SetVolume(0.3f);
    MusicSource->Play();
}

void SoundManager::PlayCompleteSound() {
    if (!myCompleteSound || !GUISource) return;
    GUISource->SetClip(myCompleteSound);
    GUISource->PlayOneShot(myCompleteSound);
}

void SoundManager::PlayMenuClickSound() {
    if (!myUIClickSound || !GUISource) return;
    GUISource->PlayOneShot(myUIClickSound);
}

}  // namespace ember
