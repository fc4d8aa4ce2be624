/*
 * Drives one main voice and a list of overlapping one-shot voices on the current audio device.
 * Voices end on the device without telling the source, so most methods first call Prune to drop
 * dead ids and then forward the change to what is left. Volume, pitch, mute and loop are also kept
 * here, so they apply to voices started later. Play chooses between resuming the main voice and
 * starting a new one, and disabling the source stops everything.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Unlike Device, gives null without a warning, so setters and getters can run quietly when no
// audio system exists.
AudioBackend* CurrentDevice() {
    return AudioSystem::Current() ? &AudioSystem::Current()->backend() : nullptr;
}

// The device, with one warning per process when there is none (a test or tool that forgot the system).
AudioBackend* Device() {
    AudioSystem* system = AudioSystem::Current();
    if (!system) {
        static bool warned = false;
        if (!warned)
            Log::Warning("An AudioSource was used with no AudioSystem running; create one after the Engine.");
        warned = true;
        return nullptr;
    }
    return &system->backend();
}

// NaN needs its own fallback because std::clamp returns it unchanged.
float Sanitize(float v, float lo, float hi, float fallback) {
    return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}

}  // namespace

float AudioSource::EffectiveVolume(const Voice& v) const {
    return mute_ ? 0.0f : volume_ * v.scale;
}

// Clears the main voice and one-shots that the device no longer reports alive, or all of them when
// there is no device. After it, a non-zero main id implies that a device exists, which is why
// SetLoop, time and SetTime use CurrentDevice() unchecked. It is const so that getters can call
// it.
void AudioSource::Prune() const {
    AudioBackend* device = CurrentDevice();
    if (main_.id && (!device || !device->IsAlive(main_.id))) {
        main_ = {};
        stoppedTime_ = 0;
    }
    std::erase_if(oneShots_, [device](const Voice& v) { return !device || !device->IsAlive(v.id); });
}

void AudioSource::SetVolume(float volume) {
    volume_ = Sanitize(volume, 0, 1, 0);
    Prune();
    if (AudioBackend* device = CurrentDevice()) {
        if (main_.id) device->SetVolume(main_.id, EffectiveVolume(main_));
        for (const Voice& v : oneShots_)
            device->SetVolume(v.id, EffectiveVolume(v));
    }
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Setting the same volume again pushes the new effective volume to every live voice.
    SetVolume(volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Sanitize(pitch, -3, 3, 1);
    Prune();
    if (AudioBackend* device = CurrentDevice()) {
        if (main_.id) device->SetPitch(main_.id, pitch_);
        for (const Voice& v : oneShots_)
            device->SetPitch(v.id, pitch_);
    }
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Prune();
    if (main_.id) CurrentDevice()->SetLoop(main_.id, loop_);
}

double AudioSource::time() const {
    Prune();
    return main_.id ? CurrentDevice()->GetPosition(main_.id) : stoppedTime_;
}

void AudioSource::SetTime(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    if (clip) seconds = std::min(seconds, clip->length());
    Prune();
    if (main_.id)
        CurrentDevice()->SetPosition(main_.id, seconds);
    else
        stoppedTime_ = seconds;
    // Tells the next Play to carry on from the chosen position instead of restarting the main
    // voice.
    seeked_ = true;
}

bool AudioSource::isPlaying() const {
    Prune();
    if (main_.id && !main_.paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return !v.paused; });
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on '" + gameObject().GetName() + "' has no clip to play; set clip first.");
        return;
    }
    AudioBackend* device = Device();
    if (!device) return;
    Prune();
    // A main voice that is paused or was just moved by SetTime carries on, provided the clip is
    // unchanged. One that is simply playing is restarted from 0.
    const bool resumable = main_.id && (main_.paused || seeked_) && mainClip_ == clip;
    seeked_ = false;
    // Runs before the early return, so Play also releases paused one-shots.
    UnPause();
    if (resumable) return;

    // With no main voice, play starts at the time set while stopped. The minimum is taken again
    // because the clip may have been swapped for a shorter one since: 5 s set, then a 2 s clip,
    // gives 2.
    const double start = main_.id ? 0.0 : std::min(stoppedTime_, clip->length());
    if (main_.id) device->Stop(main_.id);
    main_ = {};
    stoppedTime_ = 0;
    mainClip_ = clip;
    main_.id = device->Start(clip, {EffectiveVolume(main_), pitch_, loop_, start});
}

void AudioSource::Pause() {
    Prune();
    AudioBackend* device = CurrentDevice();
    if (!device) return;
    auto hold = [device](Voice& v) {
        if (v.id && !v.paused) device->SetPaused(v.id, true);
        v.paused = true;
    };
    if (main_.id) hold(main_);
    for (Voice& v : oneShots_)
        hold(v);
}

void AudioSource::UnPause() {
    Prune();
    AudioBackend* device = CurrentDevice();
    if (!device) return;
    auto resume = [device](Voice& v) {
        if (v.id && v.paused) device->SetPaused(v.id, false);
        v.paused = false;
    };
    if (main_.id) resume(main_);
    for (Voice& v : oneShots_)
        resume(v);
}

// Skips Prune, as the device ignores unknown ids, and resets the start position and seek mark so
// the next Play begins at 0.
void AudioSource::Stop() {
    if (AudioBackend* device = CurrentDevice()) {
        if (main_.id) device->Stop(main_.id);
        for (const Voice& v : oneShots_)
            device->Stop(v.id);
    }
    main_ = {};
    oneShots_.clear();
    stoppedTime_ = 0;
    seeked_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot on '" + gameObject().GetName() + "' was given no clip.");
        return;
    }
    AudioBackend* device = Device();
    if (!device) return;
    Prune();
    Voice v;
    v.scale = Sanitize(volumeScale, 0, 1e6f, 0);  // scales above 1 are allowed; the device limits loudness
    v.id = device->Start(std::move(oneShot), {EffectiveVolume(v), pitch_, false, 0});
    // An id of 0 means the device could not start the voice, so there is nothing to track.
    if (v.id) oneShots_.push_back(v);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
