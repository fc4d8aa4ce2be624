/*
 * Plays voices through SDL_mixer in two ways. Start sends a looping voice to music_, which Fill
 * mixes sample by sample on the audio thread; any other voice gets a channel and a chunk over
 * samples that Convert has resampled and cached. The voice table and the channel owners belong to
 * the main thread, while music_ is touched under musicLock_. Changes to a playing effect go
 * through PlayEffect, which rebuilds its chunk, and voices that ended keep their entry until
 * Update, Stop or a new effect on their channel removes them.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamps before scaling, since a louder sample would not fit 16 bits. Both ends are symmetric: -1
// gives -32767 and 1 gives 32767.
int16_t ToPcm(float v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

/// The clip's sample at a fractional frame, one channel (linear between neighbours).
float SampleAt(const AudioClip& clip, double frame, int channel) {
    const int channels = clip.channels();
    const auto count = static_cast<long>(clip.samples().size() / static_cast<size_t>(channels));
    if (count == 0) return 0;
    const long i = static_cast<long>(std::floor(frame));
    const float t = static_cast<float>(frame - static_cast<double>(i));
    auto at = [&](long k) {
        // Past either end the first or last frame repeats, so the right-hand neighbour of the last
        // frame is itself.
        k = std::clamp(k, 0L, count - 1);
        // A mono clip answers channel 1 with its only channel, so it sounds on both sides.
        return clip.samples()[static_cast<size_t>(k * channels + std::min(channel, channels - 1))];
    };
    // Frame 2.25 between samples 0.4 and 0.8 gives 0.4 + 0.4 × 0.25 = 0.5.
    return at(i) + (at(i + 1) - at(i)) * t;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts to the device, so our samples are always S16 stereo.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = std::string("cannot open the sound device: ") + Mix_GetError();
        // Balances the SDL_InitSubSystem above, as no backend exists whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    Mix_AllocateChannels(kEffectChannels);
    // The hook keeps this raw address. Moving the unique_ptr does not change it, and the
    // destructor unhooks before the object goes.
    Mix_HookMusic(&SdlMixerBackend::MixMusic, backend.get());
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    // The order matters: first the audio thread must stop calling into this object, then the
    // channels fall silent, and only then are the chunks they were reading freed. The cached
    // samples go last, with the members.
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [id, v] : voices_)
        Release(v);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::MixMusic(void* self, unsigned char* stream, int bytes) {
    // One output frame is 4 bytes: two channels of 16 bits.
    static_cast<SdlMixerBackend*>(self)->Fill(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

void SdlMixerBackend::Fill(int16_t* out, int frames) {
    std::lock_guard lock(musicLock_);
    // Silence first, so each early return below leaves a valid buffer.
    std::fill(out, out + frames * 2, int16_t{0});
    Music& m = music_;
    if (!m.clip || m.paused || m.ended) return;
    const double total = m.clip->length() * m.clip->frequency();
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 advances by 0.5, at pitch 2 by 1.
    const double step = static_cast<double>(m.clip->frequency()) * m.pitch / kRate;
    for (int f = 0; f < frames; ++f) {
        if (m.frame >= total || m.frame < 0) {
            if (!m.loop || total <= 0) {
                // Only marks the end; the main thread sees it through IsAlive, and Update then
                // removes the voice.
                m.ended = true;
                return;
            }
            // With 100 frames in all, 100.5 wraps to 0.5, and -0.5 becomes 99.5 after the next
            // line.
            m.frame = std::fmod(m.frame, total);
            if (m.frame < 0) m.frame += total;
        }
        out[f * 2] = ToPcm(SampleAt(*m.clip, m.frame, 0) * m.volume);
        out[f * 2 + 1] = ToPcm(SampleAt(*m.clip, m.frame, 1) * m.volume);
        m.frame += step;
    }
}

const SdlMixerBackend::Converted& SdlMixerBackend::Convert(const std::shared_ptr<const AudioClip>& clip,
                                                           float pitch) {
    // Entries are kept for the backend's life because chunks point into their samples. Growing
    // converted_ moves the entries but not their sample buffers, so those pointers hold; the
    // returned reference itself lasts only until another entry is added.
    for (const Converted& c : converted_)
        if (c.clip == clip && c.pitch == pitch) return c;
    Converted c{clip, pitch, {}};
    // A negative pitch plays the clip backwards, as on any source.
    const double total = clip->length() * clip->frequency();
    // One second at 22050 Hz and pitch 2 gives step 1 and 22050 output frames, half a second of
    // sound. Pitch 0 gives step 0 and no frames, without dividing by it.
    const double step = static_cast<double>(clip->frequency()) * std::abs(pitch) / kRate;
    const auto frames = static_cast<size_t>(step > 0 ? total / step : 0);
    c.frames.reserve(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        const double at =
            pitch >= 0 ? static_cast<double>(f) * step : total - 1 - static_cast<double>(f) * step;
        c.frames.push_back(ToPcm(SampleAt(*clip, at, 0)));
        c.frames.push_back(ToPcm(SampleAt(*clip, at, 1)));
    }
    converted_.push_back(std::move(c));
    return converted_.back();
}

void SdlMixerBackend::Release(Voice& v) {
    // Halts the channel only if this very voice owns it. A voice whose Start failed is not in the
    // table yet and just frees its chunk.
    if (v.channel >= 0 && channelOwner_[v.channel] != 0) {
        const VoiceId owner = channelOwner_[v.channel];
        if (Find(owner) == &v) {
            Mix_HaltChannel(v.channel);
            channelOwner_[v.channel] = 0;
        }
    }
    if (v.chunk) Mix_FreeChunk(v.chunk);  // the samples belong to the conversion cache, not the chunk
    v.chunk = nullptr;
}

bool SdlMixerBackend::PlayEffect(Voice& v) {
    const Converted& pcm = Convert(v.clip, v.pitch);
    const double speed = std::abs(v.pitch) > 0 ? std::abs(v.pitch) : 1;
    const size_t framesTotal = pcm.frames.size() / 2;
    // The cached samples already include the pitch, so clip seconds shrink by the speed: position
    // 1 s at pitch 2 is frame 22050.
    size_t first = static_cast<size_t>(std::max(0.0, v.position) * kRate / speed);
    // Nothing is left to play from here; callers drop the voice on false.
    if (first >= framesTotal) return false;
    if (v.chunk) Mix_FreeChunk(v.chunk);
    // A chunk over the cached samples from the start offset on; it does not copy or own them.
    v.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm.frames.data() + first * 2)),
                                static_cast<Uint32>((framesTotal - first) * 4));
    if (!v.chunk) return false;
    Mix_Volume(v.channel, static_cast<int>(std::lround(std::clamp(v.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(v.channel, v.chunk, v.loop ? -1 : 0) < 0) return false;
    // Mix_PlayChannel starts the channel running, so a paused voice must be paused again after a
    // restart.
    if (v.paused) Mix_Pause(v.channel);
    return true;
}

SdlMixerBackend::Voice* SdlMixerBackend::Find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const SdlMixerBackend::Voice* SdlMixerBackend::Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId SdlMixerBackend::Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    if (!clip || clip->samples().empty()) return 0;
    Voice v;
    v.clip = std::move(clip);
    v.volume = params.volume;
    v.pitch = params.pitch;
    v.loop = params.loop;
    v.position = std::clamp(params.start, 0.0, v.clip->length());
    v.started = ++starts_;
    const VoiceId id = next_++;
    if (next_ == 0) next_ = 1;

    if (v.loop) {
        // Stop takes musicLock_ itself and the mutex is not recursive, so it must run before the
        // lock below.
        if (musicVoice_) Stop(musicVoice_);
        std::lock_guard lock(musicLock_);
        music_ = {v.clip, v.position * v.clip->frequency(), v.volume, v.pitch, true, false, false};
        musicVoice_ = id;
        voices_[id] = std::move(v);
        return id;
    }
    // A free channel, else the one whose effect began longest ago.
    int channel = -1;
    // Mix_Playing also counts a paused channel, so a paused effect keeps its place here.
    for (int c = 0; c < kEffectChannels && channel < 0; ++c)
        if (!channelOwner_[c] || !Mix_Playing(c)) channel = c;
    if (channel < 0) {
        channel = 0;
        // Every channel has an owner at this point, and an owner stays in voices_ until Release
        // clears its channel, so Find returns a voice.
        for (int c = 1; c < kEffectChannels; ++c)
            if (Find(channelOwner_[c])->started < Find(channelOwner_[channel])->started) channel = c;
    }
    // The owner may have ended without being removed yet; its entry must go before the channel
    // changes hands.
    if (VoiceId previous = channelOwner_[channel]) Stop(previous);
    v.channel = channel;
    if (!PlayEffect(v)) {
        Release(v);
        return 0;
    }
    channelOwner_[channel] = id;
    voices_[id] = std::move(v);
    return id;
}

void SdlMixerBackend::Stop(VoiceId id) {
    Voice* v = Find(id);
    if (!v) return;
    if (id == musicVoice_) {
        std::lock_guard lock(musicLock_);
        // An empty clip pointer makes Fill output silence.
        music_ = {};
        musicVoice_ = 0;
    }
    Release(*v);
    voices_.erase(id);
}

void SdlMixerBackend::SetPaused(VoiceId id, bool paused) {
    Voice* v = Find(id);
    if (!v) return;
    v->paused = paused;
    if (id == musicVoice_) {
        std::lock_guard lock(musicLock_);
        music_.paused = paused;
    } else if (paused) {
        Mix_Pause(v->channel);
    } else {
        Mix_Resume(v->channel);
    }
}

void SdlMixerBackend::SetVolume(VoiceId id, float volume) {
    Voice* v = Find(id);
    if (!v) return;
    v->volume = volume;
    if (id == musicVoice_) {
        std::lock_guard lock(musicLock_);
        music_.volume = volume;
    } else {
        Mix_Volume(v->channel,
                   static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
}

void SdlMixerBackend::SetPitch(VoiceId id, float pitch) {
    Voice* v = Find(id);
    if (!v || v->pitch == pitch) return;
    v->pitch = pitch;
    if (id == musicVoice_) {
        std::lock_guard lock(musicLock_);
        music_.pitch = pitch;
    } else if (!PlayEffect(*v)) {
        // The restart found nothing to play or failed, so the voice ends here; its id is unknown
        // from now on.
        Stop(id);
    }
}

void SdlMixerBackend::SetLoop(VoiceId id, bool loop) {
    Voice* v = Find(id);
    if (!v || v->loop == loop) return;
    v->loop = loop;
    if (id == musicVoice_) {
        std::lock_guard lock(musicLock_);
        music_.loop = loop;
    } else if (!PlayEffect(*v)) {
        Stop(id);
    }
}

void SdlMixerBackend::SetPosition(VoiceId id, double seconds) {
    Voice* v = Find(id);
    if (!v) return;
    v->position = std::clamp(seconds, 0.0, v->clip->length());
    if (id == musicVoice_) {
        std::lock_guard lock(musicLock_);
        music_.frame = v->position * v->clip->frequency();
        // Lets a stream that has run out, but was not yet removed by Update, play on from the new
        // position.
        music_.ended = false;
    } else if (!PlayEffect(*v)) {
        Stop(id);
    }
}

double SdlMixerBackend::GetPosition(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v) return 0;
    if (id == musicVoice_) {
        std::lock_guard lock(musicLock_);
        return music_.frame / music_.clip->frequency();
    }
    // An effect's position is Update's own count, so it moves in steps of a frame; the music
    // position above comes from the mixer.
    return v->position;
}

bool SdlMixerBackend::IsAlive(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v) return false;
    if (id == musicVoice_) {
        std::lock_guard lock(musicLock_);
        return !music_.ended;
    }
    return channelOwner_[v->channel] == id && Mix_Playing(v->channel);
}

int SdlMixerBackend::ChannelOf(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->channel : -1;
}

VoiceId SdlMixerBackend::MusicVoice() const {
    return musicVoice_;
}

void SdlMixerBackend::Update(float dt) {
    std::vector<VoiceId> ended;
    for (auto& [id, v] : voices_) {
        if (!IsAlive(id)) {
            ended.push_back(id);
            continue;
        }
        // The audio thread advances the music position in music_, so only running effects are
        // counted here.
        if (id == musicVoice_ || v.paused) continue;
        v.position += static_cast<double>(dt) * v.pitch;
        if (v.loop && v.clip->length() > 0) v.position = std::fmod(v.position, v.clip->length());
        v.position = std::clamp(v.position, 0.0, v.clip->length());
    }
    // Stop erases from voices_, which would break the loop above if called inside it.
    for (VoiceId id : ended)
        Stop(id);
}

}  // namespace engine
