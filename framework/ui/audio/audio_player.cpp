/*
 * Runs all plays from one map keyed by id. Play puts an entry there and requests its clip,
 * OnLoaded gives it a source, and OnFrame steps it until it is finished. Stop is the one way out
 * of the map: it releases the callback, the source and the asset request together. Sources are
 * pooled and move between plays.
 */
#include "framework/ui/audio/audio_player.h"

#include "framework/content/assets/asset_manager.h"
#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {
namespace {

constinit ClassLogger s_logger("AudioPlayer");
[[clang::no_destroy]] constinit Ref<AudioPlayer> s_instance;

}  // namespace

const Ref<AudioPlayer>& AudioPlayer::Instance() { return s_instance; }

int AudioPlayer::Play(AudioParams para) {
  if (para.path.empty()) {
    s_logger->Error("Audio path cannot be empty.");
    return 0;
  }
  PlayingAudio play(std::move(para));
  const int id = play.id;
  // The callback carries the id and not the entry, since the play may be gone by the time the clip
  // arrives.
  play.request = AssetManager::Instance()->LoadAsset<AudioClip>(
      play.para.path, [self = Ref(this), id](const auto& assets) { self->OnLoaded(id, assets); });
  _playingAudioDict.emplace(id, std::move(play));
  return id;
}

void AudioPlayer::Stop(int id) {
  // Taken out of the map first; the node keeps the play alive until the end of this function.
  const auto removed = _playingAudioDict.extract(id);
  if (!removed) return;
  const PlayingAudio& play = removed.mapped();
  DebugLog("[{}] Stop", id);
  LuaFunctionHelper::Dispose(play.para.onEnd);
  RecycleSource(play.source);
  play.request->Unload();
}

void AudioPlayer::StopByPath(std::string_view path) {
  for (auto next = _playingAudioDict.begin(); next != _playingAudioDict.end();) {
    // Steps on before Stop erases the entry, which would invalidate an iterator still on it.
    const auto& [id, play] = *next++;
    if (play.para.path == path) Stop(id);
  }
}

void AudioPlayer::StopAll() {
  while (!_playingAudioDict.empty()) Stop(_playingAudioDict.begin()->first);
}

void AudioPlayer::PreloadAudio(const std::vector<std::string>& audioPaths) {
  if (_preloadRequest) return;
  _preloadRequest =
      AssetManager::Instance()->LoadAsset<AudioClip>(audioPaths, [](const auto& clips) {
        s_logger->Info(LogValues("Audio preload completed. Loaded count: ", clips.size()));
      });
}

void AudioPlayer::Restart() {
  StopAll();
  // Clearing the member also lets PreloadAudio work again after the restart.
  if (const auto preload = std::exchange(_preloadRequest, nullptr)) preload->Unload();
}

void AudioPlayer::OnWake() {
  s_instance = this;
  _audio = SceneObject::New("AudioPlayer", &GetTransform());
}

void AudioPlayer::OnFrame() {
  std::vector<int> finished;
  for (auto& [id, play] : _playingAudioDict) {
    if (play.Update()) finished.push_back(id);
  }
  // After the pass, since a callback may start and stop plays.
  for (const int id : finished) {
    const auto found = _playingAudioDict.find(id);
    // An earlier callback may have stopped this play: if 3 and 5 finish together and the callback
    // of 3 stops 5, then 5 is skipped and its callback is not called.
    if (found == _playingAudioDict.end()) continue;
    // Calls through a copy, because the callback may stop this very play and so destroy the entry.
    LuaFunctionHelper::Call(LuaFunctionRef(found->second.para.onEnd));
    Stop(id);
  }
}

void AudioPlayer::OnLoaded(int id, const std::vector<Ref<Object>>& assets) {
  const auto found = _playingAudioDict.find(id);
  // The play was stopped while its clip was loading.
  if (found == _playingAudioDict.end()) return;
  const auto clip = assets.empty() ? nullptr : assets.front().As<AudioClip>();
  // A failed load ends the play without its callback.
  if (!clip) return Stop(id);

  PlayingAudio& play = found->second;
  play.source = RetriveSource();
  play.source->clip = clip;
  // Repeats are counted and restarted by PlayingAudio::Update, not by the source.
  play.source->SetLoop(false);
  play.MaybeStart();
}

void AudioPlayer::SetVolume(float& channel, float volume) {
  // Stores the new volume and compares it with the old one. It must be stored before the loop, as
  // ApplyVolume reads the channel.
  if (volume == std::exchange(channel, volume)) return;
  for (const auto& [id, play] : _playingAudioDict) play.ApplyVolume();
}

Ref<AudioSource> AudioPlayer::RetriveSource() {
  while (!_sourcePool.empty()) {
    const Ref<AudioSource> idle = std::move(_sourcePool.front());
    _sourcePool.pop_front();
    // Empty references are dropped until a live source turns up.
    if (idle) return idle;
  }
  const auto source = _audio->AddComponent<AudioSource>();
  source->SetEnabled(false);
  return source;
}

void AudioPlayer::RecycleSource(const Ref<AudioSource>& source) {
  if (!source) return;
  // With an empty pool and nine plays ending, eight sources are kept and the ninth is destroyed.
  if (_sourcePool.size() >= SourcePoolSize) return source->Destroy();
  source->SetEnabled(false);
  // An idle source must not keep its clip in memory.
  source->clip = nullptr;
  _sourcePool.push_back(source);
}

}  // namespace DODuzuvozav
