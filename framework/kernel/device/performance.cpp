/*
 * Turns the device profile into one score, the sum of a processor, a memory and a graphics term,
 * unless a fixed score for the model is configured. The graphics term comes from the renderer's
 * name: a brand picks a table, the number after it picks a row, and the row's two rates are added
 * and scaled by the core count. `getRank` keeps the result in its object, and `GetRankScore` uses
 * one shared object, so `SetRankDic` has to run before the first score is asked for.
 */
#include "framework/kernel/device/performance.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>

#include "engine/core/text.h"
#include "engine/device/device_profile.h"
#include "framework/kernel/logging/kq_logger.h"

namespace DODuzuvozav {
namespace {

struct GpuModel {
  int number;
  int fillRate;
  int triangleRate;
};

constexpr GpuModel PowervrInfo[] = {
    {6430, 6400, 30}, {6230, 6000, 30}, {554, 2000, 100}, {544, 1000, 35},
    {543, 1000, 35},  {545, 1000, 40},  {540, 1000, 20},  {535, 500, 14},
    {531, 500, 14},   {530, 250, 14},   {520, 100, 10},
};
constexpr GpuModel NvidiaInfo[] = {{4, 6400, 0}, {3, 1600, 0}, {2, 1200, 0}};
constexpr GpuModel AdrenoInfo[] = {
    {420, 10000, 0}, {405, 4000, 0}, {330, 3600, 300}, {320, 3200, 225},
    {305, 800, 80},  {302, 760, 70}, {225, 760, 130},  {220, 530, 88},
    {205, 300, 57},  {203, 290, 49}, {200, 245, 42},
};
constexpr GpuModel MaliInfo[] = {
    {760, 6000, 0}, {720, 4000, 0}, {678, 3600, 0},  {658, 3000, 0}, {628, 2600, 0}, {624, 2200, 0},
    {622, 1800, 0}, {604, 1400, 0}, {450, 1100, 50}, {400, 500, 30}, {300, 400, 30}, {200, 275, 16},
};
constexpr GpuModel GcInfo[] = {
    {4000, 2500, 200}, {2000, 1250, 100}, {1000, 650, 50}, {800, 325, 35}, {400, 150, 15},
};

constexpr int MaxCores = 12;
constexpr int MaxMemoryTerm = 500;
// Stands in for a rank of 0, so an unknown graphics processor still adds to the score and does not
// force the processor term to 0.
constexpr int UnknownGraphicsTerm = 1000;

constinit ClassLogger s_logger("Performance");
constinit Performance s_defaultPerformance;
[[clang::no_destroy]] Performance::RankDic s_rankDic;

// The facts come from a profile file, so they may be anything.
int Truncate(double value) {
  // The clamp comes before the cast because converting a floating value outside the range of int
  // is undefined; NaN would pass through the clamp.
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

// An exact number wins; else the first row in table order that is not above `version`, so row
// order matters. Adreno 430 takes the row of 420. A version below all rows, such as 0 for a name
// without a number, takes the last row.
GpuModel LookUp(std::span<const GpuModel> table, int version) {
  auto row = std::ranges::find(table, version, &GpuModel::number);
  if (row == table.end()) {
    row = std::ranges::find_if(table, [=](const GpuModel& each) { return each.number <= version; });
  }
  return row == table.end() ? table.back() : *row;
}

int RankOf(const GpuModel& model, int cores = 1) {
  return Performance::rankWith(cores, model.fillRate, model.triangleRate);
}

int VersionAfter(std::string_view name, std::string_view keyword) {
  // The keyword must occur in `name`, which the callers have checked.
  std::size_t offset = name.find(keyword) + keyword.size();
  return Performance::transferString2IntFrom(name, offset);
}

// For names such as "mali-400 mp4", whose second number counts the cores.
int RankMultiCore(std::string_view name, std::string_view keyword,
                  std::span<const GpuModel> table) {
  // For "mali-400 mp4" the version is 400 and the offset moves to 8, then to 10, from where the 4
  // is found. The row's rates add up to 530, and four cores make that 0.7 * 4 * 530 = 1484. A name
  // without a second number counts as one core.
  std::size_t offset = name.find(keyword) + keyword.size();
  const int version = Performance::transferString2IntFrom(name, offset);
  offset += std::string_view("mp").size();
  const int cores = Performance::transferString2IntFrom(name, offset);
  return RankOf(LookUp(table, version), std::max(1, cores));
}

int RankGeForce(int version) {
  // Above 15 the rank is 1720 and up to 12 it is 1271. Between them it is 0, which `GraphicsTerm`
  // replaces by its default.
  if (version > 15) return RankOf({version, 1600, 120});
  return version <= 12 ? RankOf({version, 1200, 71}) : 0;
}

int RankVivante(std::string_view name) {
  const int version = VersionAfter(name, "gc");
  const auto [number, fill, triangle] = LookUp(GcInfo, version);
  // The suffix adjusts the row just found: 800 has 325 and 35, so "g+" gives 575 + 60 = 635 and
  // "lp" gives 315 + 5 = 320.
  if (version == 800 && name.ends_with("g+")) return RankOf({number, fill + 250, triangle + 25});
  if (version == 800 && name.ends_with("lp")) return RankOf({number, fill - 10, triangle - 30});
  if (version == 1000 && name.ends_with("t")) return RankOf({number, 2800, 200});
  return RankOf({number, fill, triangle});
}

int GraphicsTerm() {
  const int rank = Performance::estimateRankForRenderer(Device::Profile().graphicsDeviceName);
  return rank == 0 ? UnknownGraphicsTerm : rank;
}

}  // namespace

int Performance::GetRankScore() { return s_defaultPerformance.getRank(); }

void Performance::SetRankDic(RankDic rankDic) { s_rankDic = std::move(rankDic); }

const Performance::RankDic& Performance::loadDeviceRankConfig() { return s_rankDic; }

int Performance::estimateRank(bool useConfig) {
  const DeviceProfile& device = Device::Profile();
  if (const auto fixed = s_rankDic.find(device.deviceModel);
      useConfig && fixed != s_rankDic.end()) {
    return fixed->second;
  }
  // Four cores at 2400 give 2400 / 1024 = 2 in whole numbers, then 0.7 * 8, cut to 5. With both
  // memory terms at their limit of 500 and an Adreno 330 at 2340, the score is 5 + 1000 + 2340 =
  // 3345.
  const int cores = std::clamp(device.processorCount, 1, MaxCores);
  const int cpu = Truncate(discountForMultiCore(cores) * (cores * (getCPUFreq() / 1024)));
  const int memory = std::min(MaxMemoryTerm, getMemSize()) +
                     std::clamp(device.graphicsMemorySize, 0, MaxMemoryTerm);
  const int gpu = GraphicsTerm();
  // The processor counts for at most half the graphics term. Adding in double keeps large terms
  // from overflowing int.
  return Truncate(static_cast<double>(std::min(cpu, gpu / 2)) + memory + gpu);
}

int Performance::estimateRankForRenderer(std::string_view renderer) {
  const std::string name = ToLower(renderer);
  const auto has = [&name](std::string_view part) { return name.find(part) != name.npos; };
  // The keywords are lower case, like `name`. The short "gc" is tested last, since it could turn
  // up inside another brand's name.
  if (has("powervr") || has("power vr")) return RankMultiCore(name, "vr", PowervrInfo);
  if (has("adreno")) return RankOf(LookUp(AdrenoInfo, VersionAfter(name, "adreno"))) * 3 / 5;
  if (has("tegra")) return RankOf(LookUp(NvidiaInfo, VersionAfter(name, "tegra")));
  if (has("geforce")) return RankGeForce(VersionAfter(name, "geforce"));
  if (has("mali")) return RankMultiCore(name, "mali", MaliInfo);
  if (has("gc")) return RankVivante(name);

  const int fillRate = Device::Profile().graphicsPixelFillrate;
  // A fill rate of -1 means that the profile has none.
  if (fillRate != -1) return rankWith(1, fillRate, 0);
  s_logger->Info("Unknown GPU:{}", renderer);
  return 0;
}

std::string Performance::getRankInString() {
  const DeviceProfile& device = Device::Profile();
  const int cores = device.processorCount;
  const int cpu = Truncate(getCPUFreq() / 1024.f * cores * discountForMultiCore(cores));
  const int gpu = GraphicsTerm();
  return fmt::format("SM:{} GM:{} CPU:{} GPU:{}", std::min(MaxMemoryTerm, getMemSize()),
                     device.graphicsMemorySize, std::min(cpu, gpu / 2), gpu);
}

int Performance::rankWith(int gpuCoreNum, int pixelFillrate, int triangleRate) {
  // Converted before the addition, so that two large rates cannot overflow int.
  const float rate = static_cast<float>(pixelFillrate) + triangleRate;
  return Truncate(discountForMultiCore(gpuCoreNum) * (gpuCoreNum * rate));
}

float Performance::discountForMultiCore(int coreNum) {
  // The share of each core falls as cores are added: 1 for one core, 0.7 for four, and towards 0.5
  // for many.
  return (coreNum + 3.f) / (coreNum + 1.f) * 0.5f;
}

int Performance::getCPUFreq() { return Device::Profile().processorFrequency; }

int Performance::getMemSize() { return Device::Profile().systemMemorySize; }

int Performance::transferString2IntFrom(std::string_view str, std::size_t& offset) {
  constexpr std::string_view Digits = "0123456789";
  const std::size_t start = str.find_first_of(Digits, offset);
  if (start == str.npos) return 0;
  offset = std::min(str.find_first_not_of(Digits, start), str.size());
  // The text holds digits only, so a failed parse means a number too large for int, which becomes
  // the largest int.
  return ParseNumber<int>(str.substr(start, offset - start)).value_or(INT_MAX);
}

int Performance::getRank() {
  if (_devicePerformanceRank == NotEstimated) _devicePerformanceRank = estimateRank(true);
  return _devicePerformanceRank;
}

int Performance::estimateRankWithFpsInTestScence(float fps) {
  // Replaces any score this object already holds: 60 frames give 1000 and 30 give 500.
  return _devicePerformanceRank = Truncate(fps / 60 * 1000);
}

}  // namespace DODuzuvozav
