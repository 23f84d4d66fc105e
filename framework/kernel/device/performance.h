// Estimates one score for the device from its processor, memory and graphics. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class Performance {
 public:
  // Fixed scores by device model.
  using RankDic = std::unordered_map<std::string, int>;

  // Estimated once.
  static int GetRankScore();
  static int GetRankScoreRaw(bool useConfig) { return estimateRank(useConfig); }

  static void SetRankDic(RankDic rankDic);
  static const RankDic& loadDeviceRankConfig();

  // With `useConfig`, a fixed score of the device's model comes first.
  static int estimateRank(bool useConfig);
  // 0 for an unknown graphics processor.
  static int estimateRankForRenderer(std::string_view renderer);
  // The terms of the score, for a log.
  static std::string getRankInString();

  static int rankWith(int gpuCoreNum, int pixelFillrate, int triangleRate);
  static float discountForMultiCore(int coreNum);
  static int getGpuRank() { return 10000; }
  static int getCPUFreq();
  static int getMemSize();

  // The first number at or after `offset`, which moves behind it; 0 when there is none.
  static int transferString2IntFrom(std::string_view str, std::size_t& offset);

  int getRank();
  // Takes the score from a measured frame rate instead.
  int estimateRankWithFpsInTestScence(float fps);

 private:
  static constexpr int NotEstimated = -1;

  int _devicePerformanceRank = NotEstimated;
};

}  // namespace DODuzuvozav
