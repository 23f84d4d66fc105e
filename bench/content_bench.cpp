/*
 * Measures what content costs a player: peak memory and time of a launch, reading a manifest,
 * loading one asset from a bundle, and decoding images built to be slow. Nearly all the limits are
 * ratios between two runs on the same machine, so they hold on fast and slow ones alike. Inputs
 * are built before the timed calls, which then read, load or decode them again and again.
 */
#include <random>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/support/bench.h"
#include "engine/assets/asset.h"
#include "engine/assets/bundles/asset_bundle.h"
#include "engine/assets/texture.h"
#include "engine/device/files.h"
#include "framework/content/patch/file_manifest.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_files.h"

namespace Bench {
namespace {

using namespace DODuzuvozav;

// Without the tests' `Process`, whose files and polling would be timed too.
void Run(const std::vector<std::string>& command) {
  // These pointers borrow from command, which outlives the spawn. The array has to end in a null
  // pointer.
  std::vector<char*> arguments;
  for (const std::string& each : command) arguments.push_back(const_cast<char*>(each.c_str()));
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t id = 0;
  // One variable carries both kinds of failure. A spawn that fails returns an error number and
  // leaves no child to wait for. Otherwise waitpid overwrites it with the child's wait status,
  // which is zero only after a normal exit with code 0.
  int status = ::posix_spawn(&id, arguments[0], &actions, nullptr, arguments.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (status == 0) ::waitpid(id, &status, 0);
  if (status != 0) Raise(ErrorKind::InvalidOperation, "{} failed", command[0]);
}

void TimeLaunch(const Testing::TempFolder& folder) {
  const Testing::Project project(folder);
  project.Write("resources/GameSettings.yaml", "_environmentName: Release\n");
  const Testing::Outcome measured = project.Play(R"lua(
    function main()
      print("peak " .. io.open("/proc/self/status"):read("*a"):match("VmHWM:%s*(%d+)"))
      Application.Quit()
    end
  )lua");
  // VmHWM is the peak resident set in kB, so a line "peak 35840" comes out as 35 MiB.
  const double kibibytes = std::stod(measured.out.substr(measured.out.find("peak ") + 5));
  ReportAtMost("memory at main", kibibytes / 1024, 40, " MiB");

  const auto launch = project.PlayerCommand({"--fps", "0"});
  // The help run pays for starting the process too, so the ratio shows what the launch itself
  // adds. Run blocks until the player exits, which relies on main quitting by itself.
  Compare(
      "launch to main and exit / the player printing its help", [&] { Run(launch); },
      [&] {
        Run({launch.front(), "--help"});
      },
      1.5);
}

std::string ManifestOf(int lines) {
  std::string text;
  // For i = 10 the line is ui_folder_10, then 32 hexadecimal digits ending in 0a, then 10, parted
  // by bars.
  for (int i = 0; i < lines; ++i) text += fmt::format("ui_folder_{0}|{0:032x}|{0}\n", i);
  return text;
}

// Into fresh memory, as at a launch. Left alone, the allocator would keep the short manifest's
// pages from one call to the next, and give back only the long one's.
void ReadManifest(const std::string& text) {
  ::malloc_trim(0);
  // The temporary dies at the semicolon, so parsing and freeing are both timed. Parentheses in
  // place of the braces would make this a declaration of a variable named text.
  AssetBundleFileManifest{text};
}

std::string BundleOf(const Testing::TempFolder& folder, int megabytes) {
  const std::string path = folder.Path(fmt::format("bundle{}", megabytes));
  Files::DurableFile file(path);
  BundleWriter writer("bench", Compression::Lz4,
                      [&](std::string_view bytes) { file.Append(bytes); });
  std::string noise(10'000, '\0');
  // The generator has its default seed, so every run writes the same bytes. Random bytes leave LZ4
  // little to shrink within an entry.
  std::ranges::generate(noise, std::mt19937());
  // A hundred entries of 10,000 bytes make a megabyte. Even the smallest bundle, of one megabyte,
  // therefore holds the 42.bytes that LoadOneAsset asks for.
  for (int i = 0; i < megabytes * 100; ++i)
    writer.Add({fmt::format("{}.bytes", i), ".bytes"}, noise);
  // Finish comes before Commit, so that whatever the writer still hands to the lambda reaches the
  // file first.
  writer.Finish();
  file.Commit();
  return path;
}

// Each call opens the bundle anew. Work done per entry on opening would thus show up in the ratio,
// as the large bundle has 10,000 entries and the small one 100.
void LoadOneAsset(const std::string& path) {
  const auto bundle = Make<AssetBundle>(SharedBytes::OfFile(path));
  benchmark::DoNotOptimize(bundle->LoadAsset<TextAsset>("42.bytes")->Bytes().data());
  bundle->Unload(true);
  Graveyard::Sweep();
}

// Decoded or refused.
void DecodeImage(const std::string& file) {
  // A refusal arrives as an Error and is swallowed, because the time spent before refusing is what
  // counts. Other exceptions still end the benchmark.
  try {
    benchmark::DoNotOptimize(Texture::Decode(file).Get());
  } catch (const Error&) {
  }
  Graveyard::Sweep();
}

// The slowest of the files that attack a decoder, against the slowest that its bounds admit at the
// same sides.
void CompareSlowest(std::string_view what, const std::vector<std::string>& hostile,
                    const std::string& admitted) {
  // Each file is timed on its own and the worst one counts, so quick refusals can't hide a slow
  // file as they would in an average.
  double slowest = 0;
  for (const std::string& file : hostile) {
    slowest = std::max(slowest, SecondsPerCall([&] { DecodeImage(file); }));
  }
  ReportAtMost(what, slowest / SecondsPerCall([&] { DecodeImage(admitted); }), 2);
}

void TimeHostileImages() {
  using namespace std::string_literals;
  using Testing::EmptyScans;
  // Refinements visit every coefficient of every block, and are admitted at a quarter of the
  // scans.
  CompareSlowest("the slowest hostile JPEG of 1 x 8192 / the slowest admitted",
                 {EmptyScans(1, 8192, 262'144), EmptyScans(1, 8192, 262'144, '\xCA'),
                  EmptyScans(1, 8192, 8192, '\xC2', true)},
                 EmptyScans(1, 8192, 32'768));
  // At 8 x 8 pixels a block this image has 16,384 blocks and the one above 1,024. The admitted
  // 2,048 and 32,768 scans thus come to the same 33,554,432 block visits.
  CompareSlowest("the slowest hostile JPEG of 1024 x 1024 / the slowest admitted",
                 {EmptyScans(1024, 1024, 2049), EmptyScans(1024, 1024, 2048, '\xCA'),
                  EmptyScans(1024, 1024, 512, '\xC2', true)},
                 EmptyScans(1024, 1024, 2048));
  CompareSlowest("the slowest hostile JPEG of 8 x 8 / the slowest admitted",
                 {EmptyScans(8, 8, 4 << 20), EmptyScans(8, 8, 1 << 20, '\xC2', true)},
                 EmptyScans(8, 8, 1 << 20));

  // The s suffix keeps the leading zero byte. A plain literal would end there and give an empty
  // string.
  const std::string row = "\0\1\2\3\4"s;
  // A run of one letter compresses to very little, so each chunk is small in the file but stands
  // for 8 MB of text. The 998 of them would inflate to nearly 8 GB.
  const std::string text = "k\0\0"s + Testing::Compressed(std::string(8'000'000, 't'));
  std::string texts;
  for (int i = 0; i < 998; ++i) texts += Testing::PngChunk("zTXt", text);
  // An empty PNG chunk still takes twelve bytes for its length, type and checksum, so 16 MB holds
  // about 1.3 million of them.
  std::string chunks;
  while (chunks.size() < 16'000'000) chunks += Testing::PngChunk("prVt", "");
  CompareSlowest("the slowest hostile PNG of 1 x 1 / the slowest admitted",
                 {Testing::PngOf(1, 1, "\x08\x06\0"s, Testing::RunningOn(row, 16'000)),
                  Testing::PngOf(1, 1, "\x08\x06\0"s, Testing::Compressed(row), texts)},
                 Testing::PngOf(1, 1, "\x08\x06\0"s, Testing::Compressed(row), chunks));
}

}  // namespace

void RunBenchmarks(const Testing::TempFolder& folder) {
  TimeLaunch(folder);

  const std::string longText = ManifestOf(100'000);
  const std::string shortText = ManifestOf(10'000);
  // Linear reading gives a ratio near 10 and passes, while quadratic reading would give one near
  // 100.
  Compare(
      "manifest of 100,000 lines / of 10,000", [&] { ReadManifest(longText); },
      [&] { ReadManifest(shortText); }, 12);

  const std::string large = BundleOf(folder, 100);
  const std::string small = BundleOf(folder, 1);
  Compare(
      "one asset from a 100 MB bundle / from a 1 MB one", [&] { LoadOneAsset(large); },
      [&] { LoadOneAsset(small); }, 2);

  TimeHostileImages();
}

}  // namespace Bench
