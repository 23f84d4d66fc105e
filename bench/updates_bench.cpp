/*
 * Compares the game's patch download with a bare libcurl loop that fetches the same files from the
 * same local server. `Publish` writes the files and their manifest into the served folder.
 * `Measure` then runs the player as a separate process, whose Lua script patches, prints its
 * figures and quits, and times `TimeBareLoop` right after it. This repeats for several rounds, and
 * the smallest value of each figure is held against the targets.
 */
#include <algorithm>
#include <filesystem>
#include <list>
#include <random>

#include <curl/curl.h>

#include "bench/support/bench.h"
#include "engine/async/clock.h"
#include "engine/device/files.h"
#include "framework/content/patch/file_info.h"
#include "framework/kernel/crypto/md5.h"
#include "tests/support/game_fixture.h"
#include "tests/support/servers/static_server.h"

namespace Bench {
namespace {

using namespace DODuzuvozav;

// Used both for the published paths and for the bare loop's URLs, which have to agree.
constexpr std::string_view PlatformFolder = "AssetBundles/Android/";
constexpr int Rounds = 5;

// Prints the patch's seconds, its longest frame and the KiB by which it raised the peak of memory.
constexpr std::string_view Game = R"lua(
  local function peak() return io.open("/proc/self/status"):read("*a"):match("VmHWM:%s*(%d+)") end
  function main()
    local patch, start, memory = PatchManager.Instance, Time.realTime, peak()
    local last, longest = start, 0
    local function frame()
      local now = Time.realTime
      last, longest = now, math.max(longest, now - last)
    end
    Frame.OnUpdate(frame)
    patch:SetRootURL(os.getenv("ROOT"))
    patch:InitializePatch(os.getenv("SIGN"), false)
    patch:LoadPatchManifest(function()
      patch:UpdatePatch(function(ok)
        frame()
        print(("figures %f %f %d"):format(last - start, longest, peak() - memory))
        Application.Quit(ok and 0 or 1)
      end, function() end)
    end)
  end
)lua";

// `sign` belongs to the manifest, not to a file in the list; the player receives it in the
// environment as SIGN.
struct Patch {
  std::string sign;
  std::vector<AssetBundleFileInfo> files;
};

Patch Publish(const Testing::TempFolder& folder, int count, std::size_t size) {
  const auto put = [&](const std::string& name, std::string_view bytes) {
    const auto info = AssetBundleFileInfo::Of(name, bytes);
    folder.Write(fmt::format("published/{}{}", PlatformFolder, info.SignedFileName), bytes);
    return info;
  };
  // Noise hardly compresses, and the default seed makes it the same on each run. The files of a
  // patch share these bytes and differ in name.
  std::string noise(size, '\0');
  std::ranges::generate(noise, std::minstd_rand());
  Patch patch;
  std::string manifest;
  for (int i = 0; i < count; ++i) {
    // The count is in the name to keep patches in one folder apart: "file0of500" and "file0of1".
    patch.files.push_back(put(fmt::format("file{}of{}", i, count), noise));
    manifest += patch.files.back().ToString() + '\n';
  }
  // The manifest goes last because it lists the infos of the files written before it.
  patch.sign = put("files.txt", manifest).Sign;
  return patch;
}

// One download of the bare loop. It refers to an info inside the `Patch`, which has to outlive it,
// and libcurl keeps its address, so it must not move while it runs.
struct BareTransfer {
  BareTransfer(const std::string& path, const AssetBundleFileInfo& info) : info(info), file(path) {}

  // libcurl passes 1 as the second argument and the byte count as the third. Returning that count
  // says that the data was taken; a smaller one would abort the transfer.
  static std::size_t OnData(char* data, std::size_t, std::size_t size, void* self) {
    static_cast<BareTransfer*>(self)->hash.Append({data, size});
    static_cast<BareTransfer*>(self)->file.Append({data, size});
    return size;
  }

  const AssetBundleFileInfo& info;
  Files::DurableFile file;
  Md5 hash;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{curl_easy_init(), &curl_easy_cleanup};
};

double TimeBareLoop(const Patch& patch, const std::string& url, const std::string& target) {
  // Clears the previous round's files before the clock starts, so that deleting them is not timed.
  std::filesystem::remove_all(target);
  const double start = Time::RealTime();
  const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(),
                                                                    &curl_multi_cleanup);
  // A list, because erasing one element leaves the addresses of the others valid, and libcurl
  // holds those.
  std::list<BareTransfer> running;
  for (auto next = patch.files.begin(); next != patch.files.end() || !running.empty();) {
    // Tops the set up to four transfers, so the next file starts as soon as one has finished. The
    // outer loop ends when no file is waiting and none is running.
    for (; next != patch.files.end() && running.size() < 4; ++next) {
      BareTransfer& transfer = running.emplace_back(Files::Join(target, next->FileName), *next);
      CURL* easy = transfer.easy.get();
      // libcurl copies the string, so the temporary may go at the end of the statement.
      curl_easy_setopt(easy, CURLOPT_URL, (url + next->SignedFileName).c_str());
      curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256 * 1024L);
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &BareTransfer::OnData);
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
      curl_multi_add_handle(multi.get(), easy);
    }
    int count = 0;
    // Sleeps until a socket is ready, for at most 50 ms, instead of spinning.
    curl_multi_poll(multi.get(), nullptr, 0, 50, nullptr);
    curl_multi_perform(multi.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
      const auto done = std::ranges::find(running, message->easy_handle,
                                          [](const BareTransfer& each) { return each.easy.get(); });
      // Also catches a transfer that broke off, since the hash of partial data differs; the
      // message's own result is not consulted.
      if (done->hash.HexDigest() != done->info.Hash128) Raise(ErrorKind::Format, "a wrong hash");
      done->file.Commit();
      // The handle has to leave the multi handle before `erase` destroys it. The message is no
      // longer valid after this call.
      curl_multi_remove_handle(multi.get(), done->easy.get());
      running.erase(done);
    }
  }
  return Time::RealTime() - start;
}

// Each is the best of the rounds.
struct Figures {
  // These start far above real figures, so the first round replaces them.
  double seconds = 1e9;
  double bareSeconds = 1e9;
  double longestFrame = 1e9;
  double kibibytes = 1e9;
};

Figures Measure(const Testing::TempFolder& folder, const Patch& patch, const std::string& fps) {
  const Testing::StaticServer server(folder.Path("published"));
  const Testing::Project project(folder);
  project.Write("resources/GameSettings.yaml", "_environmentName: Release\n");
  project.WriteMain(Game);
  project.Install();

  Figures best;
  for (int round = 0; round < Rounds; ++round) {
    // Without this the later rounds would find the bundles already there and measure less than a
    // full download.
    std::filesystem::remove_all(folder.Path("data/AssetBundles"));
    const Testing::Outcome outcome = Testing::RunProgram(
        project.PlayerCommand({"--fps", fps}), {"ROOT=" + server.Url(), "SIGN=" + patch.sign});
    if (outcome.status != 0) Raise(ErrorKind::Network, "the patch failed: {}", outcome.out);
    Figures ours;
    // Skips whatever was printed before the word. The values follow the order of the script's
    // `print`: seconds, longest frame, KiB.
    std::sscanf(outcome.out.c_str() + outcome.out.find("figures"), "figures %lf %lf %lf",
                &ours.seconds, &ours.longestFrame, &ours.kibibytes);
    const double bare =
        TimeBareLoop(patch, server.Url().append(PlatformFolder), folder.Path("bare"));
    // In the order of the fields of `Figures`. Each minimum is taken by itself, so the four may
    // come from different rounds.
    best = {std::min(best.seconds, ours.seconds), std::min(best.bareSeconds, bare),
            std::min(best.longestFrame, ours.longestFrame),
            std::min(best.kibibytes, ours.kibibytes)};
  }
  return best;
}

}  // namespace

void RunBenchmarks(const Testing::TempFolder& folder) {
  const Figures many = Measure(folder, Publish(folder, 500, 200 * 1024), "0");
  ReportAtMost("a patch of 500 files of 200 KiB / a bare libcurl loop",
               many.seconds / many.bareSeconds, 1.5);

  const Figures large = Measure(folder, Publish(folder, 1, 200'000'000), "60");
  // For one file the rates compare as the inverse of the times: 2 s for the bare loop and 4 s for
  // the patch give 0.5, which just meets the target.
  ReportAtLeast("rate of a 200 MB file at 60 frames a second / of the bare loop",
                large.bareSeconds / large.seconds, 0.5);
  // Converts KiB to MiB, so 32,768 KiB is the most that passes.
  ReportAtMost("memory that it adds", large.kibibytes / 1024, 32, " MiB");
  ReportAtMost("its longest frame", large.longestFrame * 1000, 50, " ms");
}

}  // namespace Bench
