// The asset manager's life, its requests and their cache.
#include "framework/content/assets/asset_manager.h"

#include "engine/core/scope_exit.h"
#include "engine/device/device_profile.h"
#include "framework/content/assets/asset_display_in_editor.h"
#include "framework/content/assets/bundle_naming.h"
#include "framework/script_host/utility/utility.h"

namespace DODuzuvozav {
namespace {

constexpr double UnloadInterval = 1;
constexpr float CachedCallbackDelay = 0.02f;
constexpr double SimulatedViewLoadTime = 0.15;
constexpr double SimulatedAssetLoadTime = 0.02;

[[clang::no_destroy]] constinit Ref<AssetManager> s_instance;

}  // namespace

const Ref<AssetManager>& AssetManager::Instance() { return s_instance; }

std::string AssetManager::GetBundleNameByPath(std::string_view path) {
  return BundleNaming::OfAsset(path, *AssetBundleSetting::Instance());
}

std::string AssetManager::GetBundleNameByFloderPath(std::string_view path) {
  return BundleNaming::OfFolder(path, *AssetBundleSetting::Instance());
}

std::string AssetManager::GetAssetNameByPath(std::string_view path) {
  return BundleNaming::AssetName(path);
}

void AssetManager::OnWake() { s_instance = this; }

// Also called at the end of `Restart`, which has stopped both of these routines.
void AssetManager::OnStart() {
  StartRoutine(CheckUnloadedAssetRequests());
  if (Device::IsEditor()) StartRoutine(DisplayInEditor());
}

void AssetManager::OnDestroy() { GetEditorAssetLoader()->OnDestroy(); }

Ref<IEditorAssetLoader> AssetManager::GetEditorAssetLoader() {
  if (!_editorAssetLoader) _editorAssetLoader = Make<DefaultEditorAssetLoader>();
  return _editorAssetLoader;
}

// Stops the routines before anything they work on is cleared, then lets go of groups, requests and
// bundles in that order, and starts the routines anew.
void AssetManager::Restart() {
  StopAllRoutines();
  UnloadCachedUnusedAssets();
  // The member is emptied before the loop runs, so whatever `Unload` sets off finds no old group
  // in it.
  for (const auto& group : std::exchange(_assetGroupRequestList, {})) group->Unload();
  _assetRequestQueue.clear();
  for (const auto& [path, request] : std::exchange(_assetRequestDict, {})) request->Destroy();

  // What the old run still shows stays until nobody holds it.
  _unloadAllLoadedObjects = false;
  // Takes the first entry afresh each time, since a call changes the dictionary and would upset an
  // iterator.
  while (!_loadedAssetBundleDict.empty()) {
    UnloadBundleInternal(_loadedAssetBundleDict.begin()->first, true);
  }
  _unloadAllLoadedObjects = true;
  _loadingAssetBundleNameList.clear();
  _dependencyDict.clear();
  _variants.clear();
  _bundlesWithVariant.clear();
  _variantDict.clear();
  _manifest = nullptr;
  _isManifestExpected = true;
  // Lets the next `TryUnloadUnusedAssets` through at once: the time passed comes out as the clock
  // plus the interval, which is more than the interval.
  _lastUnloadUnusedAssetsTime = -_unloadUnusedAssetsInterval;
  OnStart();
}

// Gathers one request for each path that is not empty and hands them to a group, which
// `CheckAssetGroupRequests` completes later.
Ref<AssetGroupRequest> AssetManager::LoadAsset(const std::vector<std::string>& paths,
                                               const TypeInfo& assetType, Callback callback,
                                               LuaFunctionRef luaCallback) {
  std::vector<std::shared_ptr<AssetRequest>> requests;
  try {
    for (const std::string& path : paths) {
      if (path.empty()) {
        s_logger->Error("Path canot be empty.");
      } else {
        requests.push_back(Request(path, assetType));
      }
    }
  } catch (const Error&) {
    // The caller gets no group through which to release these.
    for (const auto& request : requests) request->Unload();
    throw;
  }

  const auto group =
      Make<AssetGroupRequest>(std::move(requests), std::move(callback), std::move(luaCallback));
  if (group->IsLoadComplete()) {
    // A group whose requests are all complete never enters the list. Its callback is put off a
    // little, so that it does not run before the caller has the group in hand; the lambda's copy
    // of the reference goes along with it.
    Utility::DelayCall([group] { group->OnLoadComplete(); }, CachedCallbackDelay);
  } else {
    _assetGroupRequestList.push_back(group);
  }
  return group;
}

// Gives each path a single request that all groups asking for it share. A cached one is reloaded,
// which takes back an earlier release.
std::shared_ptr<AssetRequest> AssetManager::Request(const std::string& path,
                                                    const TypeInfo& assetType) {
  if (const auto* cached = _assetRequestDict.Find(path)) {
    (*cached)->Reload();
    return *cached;
  }
  const auto request = std::make_shared<AssetRequest>(
      path, RemapVariantName(GetBundleNameByPath(path)), GetAssetNameByPath(path), assetType);
  // Entered before the load starts, so that a second call for the same path finds this request
  // while it is loading.
  _assetRequestDict[path] = request;
  // Only a running load ever takes a request off the queue.
  if (_runningLoadCount > 0 &&
      std::ssize(_loadingAssetBundleNameList) > _maxSimultaneousLoadingCount) {
    // Waits only when more bundles are loading than the limit: with a limit of 5, once 6 are.
    _assetRequestQueue.push_back(request);
  } else {
    StartRoutine(LoadInTurn(request));
  }
  return request;
}

// Loads the request, and then hands its place on to the first that waits.
Routine AssetManager::LoadInTurn(std::shared_ptr<AssetRequest> request) {
  ++_runningLoadCount;
  // Counts down on any way out, an exception included. Were the count left too high, `Request`
  // could queue a request that no running load would ever pick up.
  const ScopeExit ended([this] { --_runningLoadCount; });
  while (true) {
    request->status = AssetRquestStatus::Loading;
    co_await LoadAssetInRoutine(*request);
    // Set whether or not an asset was found, so a failed load does not keep its group waiting. It
    // has to come before the check of the groups.
    request->status = AssetRquestStatus::Completed;
    CheckAssetGroupRequests();
    if (_assetRequestQueue.empty()) co_return;
    request = std::move(_assetRequestQueue.front());
    _assetRequestQueue.pop_front();
  }
}

// Leaves `request.asset` unset on failure. The reference stays good because `LoadInTurn` holds the
// request throughout.
Routine AssetManager::LoadAssetInRoutine(AssetRequest& request) {
  if (AssetBundleSetting::SimulateAssetBundleInEditor()) {
    // Compares addresses, so it holds for this very type and not for types derived from it.
    const bool isView = &request.assetType == &TypeOf<SceneObject>();
    co_await WaitSeconds(isView ? SimulatedViewLoadTime : SimulatedAssetLoadTime);
    request.asset = GetEditorAssetLoader()->LoadAsset(request.path, request.assetType);
    co_return;
  }

  if (request.bundleName) co_await AcquireBundle(request, request.bundleReference);
  // The request may have been evicted during the wait, when its reference had yet to be filled.
  // What has arrived since is given back here.
  if (request.IsDestroyed()) UnloadBundle(request.bundleReference);
  // A load never ends inside the call that asked for it.
  if (request.createdInFrame == Time::FrameCount()) co_await NextFrame();

  const Ref<AssetBundle> bundle = request.bundleReference.bundle;
  if (!bundle) co_return;
  Ref<Object> asset = co_await bundle->LoadAssetAsync(request.assetName, request.assetType);
  // Looked at again after the second wait, so that a destroyed request is not given an asset.
  if (request.IsDestroyed()) co_return;
  if (!asset) s_logger->Error("Load asset failed:{}", request.path);
  request.asset = std::move(asset);
}

void AssetManager::CheckAssetGroupRequests() {
  auto& groups = _assetGroupRequestList;
  // Goes backwards, so erasing one group leaves the indices still to come as they were. Groups
  // that a callback adds go to the end and do not disturb them either.
  for (std::size_t i = groups.size(); i-- > 0;) {
    if (!groups[i]->IsLoadComplete()) continue;
    // A copy, as the callback may change the list and with it what `groups[i]` refers to.
    const Ref<AssetGroupRequest> group = groups[i];
    group->OnLoadComplete();
    // The callback may have restarted the game.
    if (i >= groups.size() || groups[i] != group) {
      s_logger->Debug("_assetGroupRequestList is clear");
      return;
    }
    groups.erase(groups.begin() + i);
  }
}

// One request a second, so that a burst of releases drains without a hitch.
Routine AssetManager::CheckUnloadedAssetRequests() {
  while (true) {
    co_await WaitSeconds(UnloadInterval);
    const double now = Time::Now();
    int unloadedCount = 0;
    std::shared_ptr<AssetRequest> oldest;
    for (const auto& [path, request] : _assetRequestDict) {
      if (!request->IsUnloaded()) continue;
      ++unloadedCount;
      // Requests still loading count towards the total but are not evicted here, because their
      // routine is still at work on them.
      if (request->status == AssetRquestStatus::Completed &&
          request->unloadTime < (oldest ? oldest->unloadTime : now)) {
        oldest = request;
      }
    }
    // Too many released requests push out the oldest whatever its age; otherwise it has to outlast
    // the cache time. With a limit of 10 and 15 released, five rounds bring the number down to 10,
    // and age decides from there.
    if (oldest && (unloadedCount > _maxCacheCount || now - oldest->unloadTime > _maxCacheTime)) {
      Evict(std::move(oldest));
      TryUnloadUnusedAssets();
    }
  }
}

// Takes the pointer by value, since erasing the entry may drop the only other owner while the
// request is still needed below.
void AssetManager::Evict(std::shared_ptr<AssetRequest> request) {
  _assetRequestDict.erase(request->path);
  UnloadBundle(request->bundleReference);
  request->Destroy();
}

void AssetManager::UnloadCachedUnusedAssets() {
  // Collected first, because `Evict` erases from the dictionary that the loop walks.
  std::vector<std::shared_ptr<AssetRequest>> unused;
  for (const auto& [path, request] : _assetRequestDict) {
    if (request->IsUnloaded()) unused.push_back(request);
  }
  for (const auto& request : unused) Evict(request);
  // Unlike the timed check, this evicts requests of any status, including those that still wait
  // for their turn. They have to leave the queue, or `LoadInTurn` would load them after all.
  std::erase_if(_assetRequestQueue, [](const auto& request) { return request->IsDestroyed(); });
}

// Keeps the sweep over all assets to at most one in each interval, however often requests are
// evicted. A forced sweep starts the interval over too.
void AssetManager::TryUnloadUnusedAssets() {
  if (Time::Now() - _lastUnloadUnusedAssetsTime > _unloadUnusedAssetsInterval) {
    ForceUnloadUnusedAssets();
  }
}

void AssetManager::ForceUnloadUnusedAssets() {
  AssetBundle::UnloadUnusedAssets();
  _lastUnloadUnusedAssetsTime = Time::Now();
}

Routine AssetManager::DisplayInEditor() {
  // Uses a display that is already among the children, and so adds none when `Restart` runs this
  // again.
  const auto found = GetSceneObject().GetComponentsInChildren<AssetDisplayInEditor>(true);
  const Ref<AssetDisplayInEditor> display =
      !found.empty() ? found.front()
                     : SceneObject::New("AssetDisplayInEditor", &GetTransform())
                           ->AddComponent<AssetDisplayInEditor>();
  while (display) {
    display->Display(_assetRequestDict, _loadedAssetBundleDict);
    co_await WaitSeconds(1);
  }
}

}  // namespace DODuzuvozav
